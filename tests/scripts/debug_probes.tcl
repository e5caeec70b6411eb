# tokenise, dummy and leakmem: the probes for list splitting, argument passing and
# leak detection; then trace add without a name, a wrong word count, stops the script.
tokenise {a {b c} d}
tokenise {x {} "" y}
tokenise {}
puts [catch {tokenise}]
puts [dummy a b]
puts [dummy]
puts "<[dummy a -return b]>"
puts "<[dummy -return]>"
puts "<[dummy a b -return]>"
puts [dummy -list a {b c} {} {{x} y}]
# dummy returns the code of the last bracketed command: here that of [return 5].
puts [catch {set y [return 5]; dummy z} r]/$r
puts [catch {dummy z} r]/$r
puts [catch {leakmem} r]/<$r>
puts [catch {leakmem 0}][catch {leakmem -5}][catch {leakmem 100}]
# 3000000000 reads as a negative 32-bit number, so one byte is taken.
puts [catch {leakmem 3000000000}]
puts [catch {leakmem 67108864}]
puts [catch {leakmem 67108865}]
puts [catch {leakmem 2000000000}]
trace add
puts "not reached"
