# switch: case lists and word pairs, exact/-nocase/-glob matching, numeric matching,
# fall-through bodies, default, $variable patterns and the errors.
switch b {a {set r 1} b {set r 2} default {set r 0}}
puts "case list: $r"
switch z a {set r 1} default {set r 0}
puts "word pairs with default: $r"
puts "numbers: [switch 01 -exact 1 {set r one}] [switch 1.0 {1 {set r float}}] [switch 2.50 {2.5 {set r 2.5}}]"
puts "an integer pattern needs an integer value: [switch abc {0 {set r zero} default {set r other}}]"
puts "exact: [switch ABC {abc {set r wrong} default {set r exact}}] [switch -nocase ABC {abc {set r nocase}}]"
puts "glob: [switch -glob hello {h*o {set r star} default {set r no}}] [switch -glob -nocase HELLO {h?llo {set r question}}]"
puts "glob is case-sensitive without -nocase: [switch -glob HELLO {h* {set r wrong} default {set r kept}}]"
puts "options anywhere: [switch hello -glob {he* {set r late}}]"
puts "fall-through: [switch a {a - b {set r ab}}] [switch b {a - b - c {set r abc}}] [switch c {a - b - c {set r abc}}]"
set want b
puts "variable pattern: [switch b {$want {set r var} default {set r lit}}]"
puts "no substitution with -glob: [switch -glob {$want} {$want {set r literal}}]"
puts "this: [switch apple {default {set r $this}}]"
puts "empty body: <[switch a {a {}}]>"
puts "default not reached: [switch a {a {set r a} default {set r d} b {}}]"
proc sw {v} {switch $v {a {return A}}; return none}
puts "return in a body becomes ok: [sw a]"
proc q {} {switch a {a {set y [return z]}}}
puts "a bracket that returned leaves the value as the result: [q]"
foreach x {1 2 3} {switch $x {2 {break} default {}}; puts "break passes through: $x"}
puts "no match: [catch {switch x {a - b {set r ab}}}]"
puts "default not last: [catch {switch q {default {set r d} a {set r a}}}]"
puts "odd case list: [catch {switch a {a {set r 1} b}}]"
puts "one positional word: [catch {switch -glob -nocase a}]"
puts "odd pairs of words: [catch {switch a a {set r 1} b}]"
