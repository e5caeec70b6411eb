# Radix conversions: hexadecimal and binary prefixes give a 32-bit reading widened
# with its sign, other words the wrapping 64-bit decimal reading.
foreach script "
  {inttohex 255} {inttohex 255 -noprefix -full} {inttohex -full 255} {inttohex 0 -noprefix}
  {inttohex -1} {inttohex 9223372036854775808} {inttohex 0x7fffffff} {inttohex 0xFFFFFFFF}
  {inttohex 0x123456789} {inttohex &h10} {inttohex 0o17} {inttohex 0O17}
  {inttohex 0b11111111111111111111111111111111} {inttohex 0b100000000000000000000000000000001}
  {inttobin 5} {inttobin 5 -full -noprefix} {inttobin 0} {inttobin 0 -noprefix}
  {inttobin -1 -noprefix} {inttobin 2147483648} {inttobin 0x80000000}
  {inttooct -1} {inttooct 0b1000}
  {hextoint FF} {hextoint 0xFFFFFFFFFFFFFFFF} {hextoint 7FFFFFFFFFFFFFFF} {hextoint &h10}
  {hextoint 0x11111111111111111} {hextoint xyz}
  {bintoint 0b1010} {bintoint 1010} {bintoint 0B11} {bintoint 102}
  {bintoint 1111111111111111111111111111111111111111111111111111111111111111}
  {octtoint 0o17} {octtoint 17} {octtoint 1777777777777777777777} {octtoint 9}
  {convbase ff 16} {convbase 101 2} {convbase FFx 16} {convbase 12z9 10} {convbase 1234 3}
  {convbase 777 8} {convbase -12 10} {convbase FFFFFFFFFFFFFFFF 16}
  {baseconv 255 16} {baseconv 255 16 -ucase} {baseconv 10 2} {baseconv 0 7}
  {baseconv -1 16} {baseconv 2147483648 16}
  {tohex AB} {tohex ABC 2} {tohex AB -1} {tohex AB 0} {tohex AB 99} {tohex {a b}}
  {fromhex 4142} {fromhex 0x616263} {fromhex 0X6a6B} {fromhex 414} {fromhex 41zz42}
" {
  puts "$script = <[eval $script]>"
}
puts "octal keeps its line feed: <[inttooct 8]>"
puts "round trip: <[fromhex [tohex {x $y}]]>"
foreach script {{convbase 12 1} {convbase 12 17} {baseconv 100 1} {baseconv 100 -2}} {
  puts "$script: [catch $script]"
}
puts "fromhex short: [catch {fromhex 4}] [catch "fromhex 0x4"] [catch {fromhex {}}]"
