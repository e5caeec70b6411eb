# Packed numbers (shown through tohex), bit reversal and digit grouping.
foreach text {12.5 123 12x -1,234.5 {+9 0} x} {
  set packed [mkn $text]
  puts "mkn <$text> = [tohex $packed], back <[cvn $packed]>"
}
foreach hex {0F F0 FF} {
  puts "cvn $hex = <[cvn [fromhex $hex]]>"
}
puts "cvn A = <[cvn A]>"
foreach script "
  {bit invert 1 -8} {bit invert 0x0F -8} {bit invert 1 -16} {bit invert 1}
  {bit invert 0x12345678 -32} {bit invert -1} {bit invert 0b1011 -8} {bit invert -1 -8}
  {bit invert 1 -8 -64} {bit invert 1 -64 -8} {bit invert 0o1 -8} {bit invert &h1 -8}
  {bit invert 0} {bit invert 256 -8} {bit invert 0xFFFFFFFFFFFFFFFF}
  {bit invert 0x8000000000000000} {bit INVERT 1 -8} {bit invert 1 -7}
  {comma 1234567} {comma 1234567.891} {comma -123456} {comma 123.456} {comma {1234567} .}
  {comma 1234.5} {comma 1234.5678 -round 3} {comma 1234.5678 -round 0}
  {comma 1234.5678 -round -4} {comma 1234.5678 { } -round 1} {comma 12.3456 -round 0}
  {comma 999} {comma -999} {comma 1000} {comma +1000} {comma {   }} {comma {}}
  {comma { 1234567 }} {comma 1234567 _} {comma 123456789012345678901234567890}
" {
  puts "$script = <[eval $script]>"
}
puts "bit errors: [catch {bit invert &q}] [catch {bit flip 1}]"
# Under another name the packed-number handler knows neither direction.
rename mkn pack
puts "renamed: [catch {pack 12}]"
