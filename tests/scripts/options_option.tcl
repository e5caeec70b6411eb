# option: the settings table, ON/OFF queries, on/off/push/pop keywords, the special
# rules of escape and breakpoint, unknown names; the autoexec command.
puts "expression at start: [option expression]"
option
option echo push on
puts "echo after push on: [option echo]"
option echo pop
puts "echo after pop: [option echo]"
option preprocessor off
option preprocessor pop
puts "the save slots start with the values of the first option call: [option preprocessor]"
option Stacktrace PUSH off On
puts "on and off together, the later wins: [option stacktrace]"
option stacktrace pop
puts "stacktrace after pop: [option stacktrace]"
puts "more words leave the result unchanged: <[option echo on]>"
option echo reset
puts "reset without a configuration file changes nothing: [option echo]"
option echo off
puts "autoexec before escape on: [option autoexec]"
option escape on
puts "autoexec after escape on: [option autoexec]"
option autoexec on
option escape off
puts "escape off leaves autoexec: [option autoexec]"
option escape on
option autoexec on
option breakpoint on
puts "breakpoint on: [option breakpoint] echo [option echo] stacktrace [option stacktrace]"
option breakpoint off
option stacktrace off
option echo off
option
puts "unknown option: [catch {option bogus on} m] <$m>"
autoexec
autoexec off
autoexec x y
autoexec On
autoexec
