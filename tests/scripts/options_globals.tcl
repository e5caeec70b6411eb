# The standard globals: constants, ordinary variables, the script's arguments and env.
puts "pi=$pi"
puts "qbf=$qbf"
puts "NAN=$NAN eof=$eof true=$true false=$false"
puts "tcl_version=$tcl_version tcl_precision=$tcl_precision tcl_threaded=$tcl_threaded tcl_cli=$tcl_cli win64=$win64"
puts "autoexec_ran=$autoexec_ran tcl_cgi=$tcl_cgi argv0=<$argv0>"
puts "script arguments: argc=$argc argv(0)=$argv(0)"
puts "env(TERM)=$env(TERM)"
switch -glob $tcl_date {????/???/??@??:??:?? {puts "tcl_date has the form YYYY/Mon/DD@hh:mm:ss"}}
switch -glob $exe_name {*/orvel {puts "exe_name is the program's path"}}
puts "constants: [is_const pi] [is_const qbf] [is_const argc] [is_const tcl_cgi] [is_const autoexec_ran]"
puts "set pi: [catch {set pi 3}] pi=$pi"
puts "set NAN: [catch {set NAN 0}]"
set ::tcl_cgi 1
set autoexec_ran 1
puts "ordinary variables change: tcl_cgi=$tcl_cgi autoexec_ran=$autoexec_ran"
