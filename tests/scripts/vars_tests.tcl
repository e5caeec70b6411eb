# The small variable commands: varname, setresult, the is_ tests, sizeof, setat,
# and the listings vars and inspect.
puts [varname ::a(b)]/[varname a]/[varname ""]/[varname ::x]/[varname {a b(c d)}]
puts [setresult hi]
puts [is_null ""][is_null x][is_null " "]
puts [is_numeric 12][is_numeric -3.5][is_numeric " 7"][is_numeric +.5][is_numeric 1e5][is_numeric abc][is_numeric ""][is_numeric 1.2.3]
proc aproc {} {}
puts [is_proc aproc][is_proc puts][is_proc nope]
set x 1
puts [is_pointer ""][is_pointer x]
puts [catch {is_pointer nope} m]
puts [sizeof char][sizeof byte][sizeof short][sizeof float][sizeof double][sizeof int64][sizeof long][sizeof int][sizeof Char][sizeof DOUBLE][sizeof foo]
# setat copies at most length characters from a 1-based start (clamped).
setat sa "hello world" 7 3
puts $sa
setat sa hello 0 2
puts $sa
setat sa hello 9 2
puts <$sa>
setat sa hello 2 -1
puts <$sa>
setat sa hello 4 99
puts $sa
const sc x
puts [catch {setat sc hello 1 1} m]
# vars lists a frame: newest first, constants only with -const or -all.
proc pv {} {
  set alpha 1
  set beta "two words"
  const gamma 3
  set long_variable_name_here_x 1.5
  set e ""
  puts [vars]
  puts [vars -const]
  puts [vars -all -list]
  puts [vars B* -list]
  puts [vars nomatch]
  puts [vars -q]
  set {a b} 2
  puts [vars a* -list]
  puts [vars -level 0 -list x*]
  puts [catch {vars -level 9} m]
}
pv
# inspect prints a variable's record.
set t {ab\tc}
set iv [subst {$t}]
puts [inspect iv label]
proc pi {} {upvar iv link; inspect link}
puts [pi]
const ic 5
puts [inspect ic]
puts [inspect nope]
