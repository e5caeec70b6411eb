# A bracket that no "]" closes runs to the end of its text, nested or not: the
# innermost bracket gives the first result, each outer one works on it in turn. Deep
# nesting of such brackets ends at the depth limit and fails cleanly.
option autoexec off
set lb [format %c 91]
puts "<[eval "set r ${lb}list ${lb}list a b"]>"
puts "<[eval "set r ${lb}string length ${lb}string toupper abcd"]>"
set open [string repeat "${lb}list " 30000]
set r [eval "set r $open 1"]
puts "<$r>"
set open [string repeat "${lb}list " 60000]
puts [catch {eval "set r $open 1"}]
puts done
