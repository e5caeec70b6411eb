# lsort: byte order by default; -nocase, -integer and -real (with -integer before -real
# before -nocase); -descending or -decreasing; options before or after the list; equal
# elements keep their order; empty elements dropped; a list word naming a variable.
foreach case {
  {lsort {b A c}}
  {lsort -nocase {b A c}}
  {lsort {b A c} -nocase}
  {lsort {b B a A}}
  {lsort -decreasing {b B a A}}
  {lsort -nocase {b B a A}}
  {lsort -nocase -decreasing {b B a A}}
  {lsort -descending {a c b}}
  {lsort {2 10 1}}
  {lsort -integer {2 10 1 -5}}
  {lsort -integer -decreasing {2 10 1}}
  {lsort -INTEGER {10 9}}
  {lsort -integer {10 9 x 08}}
  {lsort -integer {3a 1 3b 2 3c}}
  {lsort -integer -decreasing {3a 1 3b 2 3c}}
  {lsort -real {2.5 10 1e1 -0.5}}
  {lsort -real -decreasing {2.5 10 1e1 -0.5}}
  {lsort -integer -real {1.5 1.2 3}}
  {lsort -real -nocase {B a 2 1}}
  {lsort {x {} y ""}}
  {lsort {{b c} a}}
  {lsort {b a} -unknown}
  {lsort {}}
} { puts "$case -> <[eval $case]>" }
puts "a tab glues two words: <[lsort "b\ta c"]>"
set fruits {pear apple fig}
puts "a variable's value: <[lsort fruits]> <[lsort -decreasing fruits]>"
