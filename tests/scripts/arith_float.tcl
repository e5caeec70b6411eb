# Float mode of the two-operand operators (a float literal among the operands), the
# "%.15f" results, the large-operand product, and ceil, atof, ftoa.
set hex "0x10"
puts "add: [+ 1.5 2] [+ -.5 0] [+ 5. 1] [- 0.1 0.3] [+ 1.5 $hex] [+ 1.5 1e3]"
puts "mul, div: [* 2.5 4] [/ 7.0 2] [/ 1 3.0] [/ -2 3.0]"
puts "mod: [% 7.5 2] [% -7.5 2] [% 7.5 -2] [% 5000000000.5 2] [% 10000000000000000000000.5 3.0]"
puts "pow: [** 2.5 2] [** 2.0 0.5] [** 2.0 -1] [** 10.0 20]"
puts "pow, not finite: [** -8 0.5] [** 0.0 -1] [** -0.0 -1]"
puts "logic: [&& 1.5 2.5] [&& 1.5 0] [|| 0.0 0] [|| 0.0 0.1]"
# Bit and shift operators read the words as plain decimals and shift sign-filling.
puts "bits: [& 12.9 10] [| 1.5 2] [^ 3.0 1] [| 1.5 $hex]"
puts "shifts: [<< 1.5 4] [<< 255.0 4 8] [>> -8.0 1] [<< 1.0 64] [>> -1.0 70] [<< 1.0 -1]"
# Both operands at least 2147483647: integer part exact, then 15 fraction digits.
puts "large: [* 3000000000.5 3000000000.25]"
puts "large: [* 3037000499.5 3037000499.5]"
puts "large: [* 3000000000.0 3000000000.0] [* 2147483647.0 2147483647.0]"
puts "below: [* 2147483646.0 2147483647.0]"
# An integer part beyond the 64-bit range gives the floating product.
puts "beyond: [* 4000000000.5 3000000000.5] [* 10000000000.0 10000000000.0]"
puts "ceil: [ceil 1.2] [ceil -1.2] [ceil 2] [ceil -0.5] [ceil abc] [ceil 1e3] [ceil 1e300]"
puts "atof: [atof 2] [atof -1.5] [atof 0.0000004] [atof abc] [atof 1e400] [atof -1e400]"
puts "ftoa: [ftoa 1.5] [ftoa -12345.678] [ftoa 0] [ftoa 1e-5] [ftoa 1e300] [ftoa 1e400]"
