# stack: create, push with its overflow, the queries, item, foreach, clear, unset and
# the messages for missing and wrong variables.
puts "create: [stack create s 2] value: $s"
puts "push: [stack push s a b]"
puts "overflow: [catch {stack push s c} m] $m; count [stack count s]"
stack create t 5
puts "push one: [stack push t a]"
puts "push empty: [stack push t {}]"
stack push t b c
puts "list: [stack list t]"
puts "listr: [stack listr t]"
puts "peek: [stack peek t]"
puts "pop: [stack pop t] count [stack count t] size [stack size t]"
puts "item: [stack item t 0] [stack item t 9 none] [stack item t 0 -end] [stack item t -3]"
puts "item past the end without default: [stack item t 5]"
stack push t "two words"
puts "list with blanks: [stack list t]"
puts "is_empty: [stack is_empty t]"
stack foreach t v {puts "up: $v"}
stack foreach t v {puts "down: $v"} -r
puts "break: [catch {stack foreach t v {break}}]"
puts "continue: [catch {stack foreach t v {continue}}]"
proc f {} {stack create p 3; stack push p x y; stack foreach p v {return $v}; return after}
puts "return ends the loop with ok: [f]"
puts "clear: [stack clear t] [stack count t] [stack is_empty t]"
puts "empty pop <[stack pop t]> peek <[stack peek t]> list <[stack list t]>"
puts "capacity 0: [stack create z 0] [stack size z]; capacity abc: [stack create z2 abc] [stack size z2]"
puts "not found: [catch {stack peek nosuch}]"
puts "not found with -nocomplain: [stack peek nosuch -NOCOMPLAIN]"
puts "exists: [catch {stack create t 5}]"
set plain 1
puts "not a stack: [catch {stack push plain x}]"
puts "unknown subcommand: [catch {stack shove t x}]"
puts "push without words: [catch {stack push t}]"
puts "unset: [stack UNSET t]"
puts "gone: [catch {stack count t}]"
puts "unset again with -nocomplain: [stack unset t -nocomplain]"
puts "create without capacity: [catch {stack create q}]"
