# die prints its message with \t, \n and \r unescaped and ends every level with code
# exit; the value after -code becomes the program's exit code.
proc inner {} {foreach x {1 2} {die {done:\tstopping} -CODE 3}}
puts before
inner
puts "not reached"
