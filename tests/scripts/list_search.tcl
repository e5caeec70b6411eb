# lsearch over one list with each option and their combinations (glob or exact, case,
# negation, start, sorted candidates, indexes or elements, first or all), the word
# forms around the options, and the membership tests in and ni.
set L {apple Banana cherry banana {} date}
foreach opts {
  {}
  {-nocase}
  {-exact}
  {-exact -nocase}
  {-all}
  {-all -nocase}
  {-inline}
  {-inline -nocase}
  {-all -inline}
  {-all -inline -nocase}
  {-not}
  {-not -all}
  {-not -all -inline}
  {-start 2}
  {-start 2 -all}
  {-start 99}
  {-sort}
  {-sort -all -inline}
  {-sort -decreasing -all -inline}
  {-sort -nocase -all -inline}
  {-GLOB -Exact}
  {-exact -glob}
  {-sorted -increasing -integer -real -ascii -unknown}
} {
  foreach pattern {banana b* *an* date zz} {
    puts "lsearch $opts \$L $pattern -> <[lsearch {*}$opts $L $pattern]>"
  }
}
foreach case {
  {lsearch {a b c} b}
  {lsearch {a b c} {}}
  {lsearch -inline $L {}}
  {lsearch -all -inline {{a b} c {a d}} a*}
  {lsearch -all {a b a} a}
  {lsearch -not -nocase {A b} a}
  {lsearch {} x}
  {lsearch -all -inline {} x}
  {lsearch -start 1 {a b a} a}
  {lsearch -start x {a b a} a}
} { puts "$case -> <[eval $case]>" }
foreach case {
  {lsearch -start -3 $L apple}
  {lsearch -all $L}
  {lsearch -start 1}
  {lsearch {-a b} b}
  {lsearch -all $L a b}
} { puts "$case -> code [catch $case]" }

foreach case {
  {in {a b c} b}
  {ni {a b c} b}
  {in {a b c} d}
  {ni {a b c} d}
  {in {abc def} a*}
  {in {ABC} abc}
  {in {ABC} abc -nocase}
  {ni {ABC} abc -nocase}
  {in {ABC} abc -NOCASE}
  {in {x y} x -glob}
  {in {} x}
  {ni {} x}
  {in {a {} b} {}}
  {in {-a -b} -b}
  {ni {-a -b} -c}
} { puts "$case -> <[eval $case]>" }
