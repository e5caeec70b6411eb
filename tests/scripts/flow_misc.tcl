# break, continue, stop, sub and gosub, the first-character command, halt without
# breakpoints, and the waiting commands.
puts "codes: break [catch break] continue [catch continue] stop [catch {stop; puts wrong}]"
alias brk break
puts "break under another name: [catch brk]"
puts "<[. hello]> <[. {}]> <[. {two words}]>"
set word xyz
puts "first character of a variable: [. word -var]"
puts "missing variable: [catch {. nosuch -var}]"
sub hello {puts "sub body runs"; return ignored}
hello
proc greet {} {puts "gosub calls a procedure"; return x}
puts "gosub: [catch {gosub greet}]"
puts "gosub of a built-in does nothing: [catch {gosub puts}]"
proc fails {} {error inner}
puts "gosub passes an error: [catch {gosub fails}]"
puts "gosub of nothing: [catch {gosub nosuch}]"
puts "sub with an empty name: [catch {sub {} {puts x}}]"
puts "sub twice: [catch {sub hello {puts x}}]"
halt
resume
puts "halt without breakpoints does nothing"
puts "sleep: [sleep 20]"
after 10 puts hi
after -5 set waited yes
puts "after with a negative delay: $waited"
set v 1
puts "vwait on a changed variable: [vwait v]"
puts "vwait with a timeout: [vwait nosuch 20]"
puts "break with a word: [catch {break now}]"
puts "sleep without a count: [catch {sleep}]"
