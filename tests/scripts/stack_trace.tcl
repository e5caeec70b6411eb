# With the stacktrace setting on, a report lists the active command lines from the
# innermost outwards; each argument is shown in braces.
option stacktrace on
proc inner {} {set nosuch_var}
proc outer {x} {inner}
puts "caught: [catch {outer 1}]"
option stacktrace off
puts "off: [catch {outer 2}]"
