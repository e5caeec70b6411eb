# Too few words: the wrong-argument report with its table of words, and code 6.
foreach case {
  {llength}
  {lreplace {a b} 0}
  {lsearch {a b}}
  {mid s x}
  {map {a b}}
} { puts "$case -> code [catch $case]" }
