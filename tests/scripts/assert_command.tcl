# assert: the default test, explicit tests, -v, -line, -var, the refusal of an
# existing test variable, a test that cannot run, and #define/#undef ndebug.
foreach script {
  {assert 5}
  {assert 0}
  {assert [+ 2 3] {== $_ 5} -v}
  {assert 4 {== $_ 5} -line 12}
  {assert 7 {== $_ 7} -line 3 -v}
  {assert 9 {== $v 9} -var v}
  {assert 1 {== $_ 1} -trace}
  {assert 2 {== $_ 2} -crlf}
  {info exists v}
  {set _ keep; assert 1}
  {set _}
  {unset _; const _ 1; assert 1}
  {unset _ -const; assert 1 {break}}
  {assert 1 {break} -line 4}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
# The preprocessor's ndebug switch, in files run with source.
writefile assert_off.tcl "#define ndebug\nputs \"off: \[catch {assert 0} r\] <\$r>\"\n" -unescape
writefile assert_on.tcl "#undef ndebug\nputs \"on: \[catch {assert 0}\]\"\n" -unescape
source assert_off.tcl
puts "still off: [catch {assert 0}]"
source assert_on.tcl
file delete assert_off.tcl
file delete assert_on.tcl
