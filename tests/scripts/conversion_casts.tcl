# Casts take the low bits of the 64-bit operand reading; float and double read the
# word as a double only when it has a point and no radix prefix.
foreach {cmd value} "
  int 2.7  int -2.7  signed -5  wide 9223372036854775807  wide 9223372036854775808
  uint 18446744073709551616  unsigned -1  unsigned 0xFFFFFFFFFFFFFFFF
  char 127  char 128  char 200  uchar 300  uchar -1
  short 32767  short 32768  ushort -1
  long 2147483647  long 2147483648  long 4294967295  ulong -1  ulong 4294967296
  int 0x10  int &hFF  int 0b101  int &b11  int 0o17  int 0O17
  float 5  float 1e3  float 2.5  double -0.125  double 0x10  float 0b11  double abc
" {
  puts "$cmd $value = [$cmd $value]"
}
puts "stray &: [catch {char &q}] [catch {double &x1}]"
