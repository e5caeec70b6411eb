# Named text stores: process-wide accumulators kept in creation order.
store add hello
store add { world}
puts "get: [store get]"
puts "again: <[store get]> [catch {store get}]"
puts "empty store: <[store length]> <[store peek x]> [store exists]"

store add log line1
puts "log: [store exists log] [store length log] [store list] [store exists nolog]"
puts "missing: [catch {store get nosuch}]"
puts "missing: [catch {store peek nosuch}] [catch {store length nosuch}]"

# A small -size is raised to 1024; length, peek and list see the whole text however
# many chunks it filled.
store add big [makestr 3000 x] -size 10
store add big XYZ
puts "big: [store length big] [string length [store peek big]] [string range [store peek big] 2995 end]"
puts "list: [store list]"
puts "big still there: [store exists big]"

# -var delivers into a variable and leaves the result as it was.
puts "var: <[eval {set r before; store get log -var t}]> $t [store exists log]"
store add log again
puts "peek var: [store peek log -var p] $p [store exists log]"
puts "get new var: <[store get log -var fresh]> $fresh"

# A -var target that cannot take a value keeps the object.
store add keep safe
array set arr {a 1}
const fixed 5
puts "array target: [catch {store get keep -var arr} m] $m [store exists keep]"
puts "const target: [catch {store get keep -var fixed} m] $m [store exists keep] $fixed"
puts "peek array target: [catch {store peek keep -var arr}]"
puts "kept: [store get keep]"

# The unnamed object and names with spaces in the list; removal keeps the order.
store clear
store add a 1
store add {two words} 22
store add {} 333
store add c 4444
puts "list: [store list]"
store get {two words}
puts "after get: [store list]"
puts "unnamed: [store peek] [store length] [store get {}] [store exists]"

# Objects outlive the procedure that made them.
proc fill {} { store add proc_made "from proc" }
fill
puts "proc: [store get proc_made]"

puts "clear: [store clear] [store list] <[store clear]>"
puts "syntax: [catch {store frob} m] $m"
puts "syntax: [catch {store list x}] [catch {store get a b c}] [catch {store add}]"
