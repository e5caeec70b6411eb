# lmap and pipe hand each element or previous result to the next command as one word:
# nothing in it is evaluated, whatever brackets, dollars or semicolons it holds.
option escape off
puts "lmap: <[lmap {x {list $x $x}} {a b}]>"
puts "empty results: <[lmap {x {K {}}} {a b}]>"
puts "no elements: <[lmap {x {K $x}} {}]>"
puts "return ends one call: <[lmap {x {return $x$x}} {a b}]>"
puts "elements as join sees them: <[lmap {x {K <$x>}} {{a}b "c d"}]>"
set data {{[puts injected]} {a;b} {$v}}
puts "elements stay data: <[lmap {x {K $x}} $data]>"
puts "an error in the body: code [catch {lmap {x {error boom}} {a b}}]"
puts "an error in a bracket of the body: code [catch {lmap {x {K [error boom]}} {a}}]"

puts "pipe: <[pipe list a b c , llength]>"
proc twice {x} {return $x$x}
puts "a procedure stage: <[pipe list ab , twice]>"
puts "three stages: <[pipe list x y , lindex 1 , twice]>"
proc payload {} {return {[puts injected]; puts injected2}}
proc size {text} {string length $text}
puts "a result stays data: <[pipe payload , size]> <[pipe payload , list]>"
proc nothing {} {return ""}
puts "an empty result adds no word: <[pipe nothing , list x]>"
puts "the result before pipe: <[eval {K 7; pipe list a}]>"
set v 5
puts "the words are not substituted again: <[pipe list {$v}]>"
puts "empty pieces: <[pipe list a ,, , llength]>"
puts "pipe alone: <[eval {K 5; pipe}]>"
puts "a failing stage: code [catch {pipe list a , error}]"
