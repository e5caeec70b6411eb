# Rounding half away from zero, parts of numbers, vulgar fractions, Fibonacci
# numbers and the floating remainder.
foreach script "
  {round 2.5} {round -2.5} {round 3.14159 2} {round 1.005 2} {round -1.005 2} {round 0}
  {round 0 3} {round 2.675 2} {round 0.5} {round -0.5} {round 0.49999999999999994}
  {round 1234.5678 -2} {round 1e20} {round 2.5 40} {round 2.5 50} {round -0.4}
  {round 2147483647.5} {round abc}
  {fpart 3.25 4} {fpart 3.25} {fpart -3.75 2} {fpart 5} {fpart 1.5 0}
  {fpart 1.123456789012 12} {fpart 1.123 9} {fpart 0.99999 2}
  {fraction -3.25} {fraction 3.75} {fraction 5} {fraction -5}
  {integral -3.75} {integral 3.75} {integral -0.5} {integral 1e20} {integral 9007199254740993}
  {vfract 0.75} {vfract 2.5 -float} {vfract -0.125} {vfract 0.1} {vfract 3}
  {vfract 0.333333} {vfract 0.3333333 6} {vfract 0.9999999} {vfract 0.0001}
  {vfract 0.00005} {vfract 0.6 -float 3} {vfract 1.50} {vfract 0.142857}
  {fib 0} {fib 1} {fib 2} {fib 10} {fib -5} {fib 92} {fib 93} {fib 4294967297} {fib 2147483648}
  {fmod 7 3} {fmod -7 3} {fmod 7 -3} {fmod 5.5 2} {fmod -6 3} {fmod 3 1e400}
" {
  puts "$script = <[eval $script]>"
}
foreach script {{fib 94} {fib 4294967390} {fmod 1 0} {fmod 1 -0.0}} {
  puts "$script: [catch $script]"
}
