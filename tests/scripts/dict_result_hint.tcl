# A variable set from the result of a command that made a dictionary becomes a
# dictionary variable, whichever name of set does it (also after a rename or through
# an alias); a value that did not come from such a command stays plain text, even
# when it reads the same.
set a [dict create k 1]
= b [dict create k 1]
variable c [dict create k 1]
rename set s2
s2 d [dict create k 1]
rename s2 set
alias setd set
setd e [dict create k 1]
dict create a 1
set x {a 1}
dict create a 1; set y "a 1"
foreach v {a b c d e x y} {
  puts "$v [catch {dict size $v}]"
}
