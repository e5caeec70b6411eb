# How list texts are cut into elements, seen through the commands: llength and lindex
# split like foreach (tabs glue words, groups join the characters next to them), lcount
# and join split like {*} (tabs separate, quoted groups stand alone); {} and "" are
# empty elements for both.
option escape off
foreach case {
  {llength {a {} b}}
  {llength {}}
  {llength {   }}
  {llength {{}}}
  {llength {""}}
  {llength {a "" b}}
  {llength {{a}b c}}
  {llength {x{y z}w}}
  {llength {"a b"x}}
  {llength {a "b c" d}}
  {llength {{a b} {c d}}}
  {llength {{a {b c}} d}}
  {lcount {a {} b}}
  {lcount {}}
  {lcount {a ""}}
  {lcount {{a}b c}}
  {lcount {"a b"x}}
  {lcount {{a b} {c d}}}
  {lindex {{a}b c} 0}
  {lindex {"a b"x y} 0}
  {lindex {a "b c" d} 1}
  {lindex {a {} b} 1}
  {lindex {a {} b} 2}
  {lindex {a "" b} 2}
  {lindex {{a {b c}} d} 0}
  {join {a {} b} ,}
  {join {a "" b} ,}
  {join {{a}b c} ,}
  {join {"a b"x} ,}
  {join {a {b c} d} -}
  {join {{{x y} z} w} ,}
  {join {a {{}} b} ,}
  {join {a b c} {}}
  {join {a b c} ", "}
  {join {} ,}
} { puts "$case -> <[eval $case]>" }

# Tabs and line breaks, built with quotes so that they are real characters.
puts "a TAB b: llength [llength "a\tb"], lcount [lcount "a\tb"], lindex 0 <[lindex "a\tb c" 0]>"
puts "a space TAB b: llength [llength "a \tb"]"
puts "a TAB b in braces stays one element: <[string length [lindex "{a\tb} c" 0]]>"
puts "a LF b: llength [llength "a\nb"], lcount [lcount "a\nb"], join <[join "a\nb\r\nc" ,]>"
puts "LF inside braces: llength [llength "{a\nb} c"], element length [string length [lindex "{a\nb} c" 0]]"
puts "blank lines: llength [llength "a\n\n\nb"] lcount [lcount "a\n\n\nb"]"

# A closing quote followed by a line break, where a blank was due.
set q "\"a\"\r\nb"
puts "llength counts it: [llength $q]"
puts "lindex end: code [catch {lindex $q end}]"
puts "lindex 0: code [catch {lindex $q 0}]"
