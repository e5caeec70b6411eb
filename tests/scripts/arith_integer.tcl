# Integer mode of the two-operand operators: 64-bit wrap-around, truncating division,
# powers by squaring, bit and shift operators with and without a width word.
puts "add: [+ 1 2] [+ 1 2 3] [+ -5 3] [+ 9223372036854775807 1]"
puts "sub: [- 5 7] [- -9223372036854775808 1] [- 0 -9223372036854775808]"
puts "mul: [* 6 7] [* -3 4] [* 4294967296 4294967296] [* 3037000500 3037000500]"
puts "div: [/ 7 2] [/ -7 2] [/ 7 -2] [/ 1 3] [/ -9223372036854775808 -1]"
puts "mod: [% 7 2] [% -7 2] [% 7 -2] [% 9 3] [% -9223372036854775808 -1]"
puts "pow: [** 2 10] [** 5 0] [** 0 0] [** -3 3] [** 7 1] [** 2 62] [** 3 40] [** 2 64]"
puts "pow, huge exponents: [** 3 1000000000000000000] [** 7 9223372036854775807] [** 2 9223372036854775807] [** -1 9223372036854775807] [** 1 9223372036854775807]"
puts "pow, negative exponents: [** 2 -1] [** 1 -5] [** -1 -3] [** -1 -2]"
puts "bits: [& 12 10] [| 12 10] [^ 12 10] [& -1 255] [^ -1 0]"
puts "logic: [&& 2 3] [&& 2 0] [|| 0 0] [|| 0 -4]"
puts "shl: [<< 1 4] [<< 255 4 8] [<< 1 8 8] [<< 1 63] [<< 1 64] [<< 1 200]"
puts "shl, widths: [<< -1 4 16] [<< 4294967295 4 32] [<< 1 40 32] [<< 1 16 16] [<< 3 4 12]"
puts "shr: [>> 256 4] [>> -8 1] [>> -1 63] [>> -1 64] [>> -2 1 12]"
puts "shr, widths: [>> -1 1 8] [>> -256 4 16] [>> -1 100 32] [>> 4096 70 8]"
# Operand words read by prefix. Inside double quotes the radix-literal pass leaves
# them alone, so the operand reader sees them.
set hex "0x1F"
set HEX "0XfF"
set amph "&hFF"
set ampH "&Hff"
set bin "0b101"
set ampb "&b101"
set oct "0o17"
set dec "012"
set sci "1e5"
set blank " 7"
set word "abc"
set amp "&x"
set all "0xFFFFFFFFFFFFFFFF"
set badbin "0b102"
puts "operands: [+ $hex 0] [+ $HEX 0] [+ $amph 0] [+ $ampH 0] [+ $bin 0] [+ $ampb 0] [+ $oct 0] [+ $dec 0]"
puts "operands: [+ $sci 0] [+ $blank 0] [+ $word 0] [+ $amp 5] [+ $all 0] [+ $badbin 0] [- $hex $bin]"
# Outside double quotes the radix-literal pass has already made them decimal, so
# even the commands that read plain decimals see their values.
set r1 [+ 0x10 &b11]
set r2 [+ 0xFFFFFFFFFFFFFFFF 1]
set r3 [* 0o10 &hA]
set r4 [| 1.5 0x10]
set r5 [++ 1 0x10]
set r6 [+= 1 &h10]
puts "literals: $r1 $r2 $r3 $r4 $r5 $r6"
# No float literal among the operands keeps integer mode.
puts "mode: [+ 1e3 1] [* 2 1e9]"
