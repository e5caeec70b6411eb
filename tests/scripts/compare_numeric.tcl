# Numeric comparisons: integers as signed (or -unsigned) 64-bit values, floats as
# doubles, and anything that is no number as bytewise text.
puts "ints: [== 5 5] [!= 5 5] [< 10 9] [<= 9 9] [> -1 -2] [>= -2 -1]"
puts "range: [< 9223372036854775807 -9223372036854775808] [== 18446744073709551615 -1] [> 9223372036854775808 0]"
puts "unsigned: [< -1 1 -unsigned] [> -1 1 -unsigned] [< -1 1 -UNSIGNED] [< -1 1 extra -unsigned] [>= -1 -2 -unsigned]"
puts "floats: [== 1.5 1.50] [< 1.5 2] [== 2 2.0] [< 0.1 .2] [> -0.5 -1] [<= 5. 5]"
# Operand words read by prefix: 0x1F is an integer for the comparison, 0xFF is no
# number (F is no digit), so it is compared as text.
set hex "0x1F"
set ff "0xFF"
set bin "0b101"
set oct "0o17"
set amph "&hFF"
set blank " 5"
set dots "1.2.3"
puts "prefixes: [== $hex 31] [< 15.5 $hex] [== $bin 5] [== $oct 15] [== $blank 5] [== $dots 1]"
puts "as text: [== $ff 255] [> $ff 1000] [== $amph 255] [< abc abd] [== 5 abc] [!= 5 abc] [< 10 9a]"
# Text order is bytewise on unsigned characters and case-sensitive; a word that is
# exactly {} compares as the empty text.
set braces "{}"
puts "text: [< B a] [> b B] [> é z] [== $braces {}] [< $braces a] [== $braces x]"
