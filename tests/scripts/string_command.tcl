# The string command: every subcommand with its options and edge cases. Each row is
# a script; the line shows its result in <> or the code it ended with, after any
# message it reported.
set tx "\tx"
set lines "one\ntwo\n\nfour"
set trailing "a\n"
foreach script {
  {string tolower HeLLo-1}
  {string TOLOWER ABC}
  {string toupper hello-1}
  {string ToUpper abc}
  {set w MiXeD; string tolower w -var; set w}
  {set w MiXeD; string toupper -var w; set w}
  {set w MiXeD; string tolower -var w}
  {string tolower nosuch -var}
  {string isempty {}}
  {string isempty x}
  {set w {}; string isempty w -var}
  {string isempty nosuch -var}
  {string length hello}
  {string length {}}
  {set w abcd; string length w -var}
  {string length -var}
  {string trim {  x  }}
  {string trim --x-- -}
  {string trim xxaxx x}
  {string trim {  x  } {}}
  {string trim -- -}
  {string trim $tx}
  {set w {  pad  }; string trim w -var; set w}
  {set w --pad--; string trim w - -var; set w}
  {string trimleft {  x  }}
  {string trimleft $tx}
  {string trimleft xxaxx x}
  {string trimleft {  x} {}}
  {string trimright {  x  }}
  {string trimright xxaxx x}
  {set w {  r  }; string trimright w -var; set w}
  {string totitle {hello world}}
  {string totitle {  hELLO wORLD}}
  {string initcaps {hello world}}
  {string initcaps {HELLO  big   WORLD}}
  {string initcaps 1st-PLACE}
  {set w {new york}; string initcaps w -var; set w}
  {string is_alpha abcXYZ}
  {string is_alpha abc1}
  {string is_alpha {}}
  {string is_alnum abc123}
  {string is_alnum {abc 123}}
  {string is_alnum {}}
  {string repeat abc 3}
  {string repeat abc}
  {string repeat abc 0}
  {string repeat abc -2}
  {string repeat {} 5}
  {string reverse hello}
  {set w abc; string reverse w -var; set w}
  {string equal abc abc}
  {string equal abc ABC}
  {string equal abc -var}
  {set w abc; string equal w abc -var}
  {string equal nosuch abc -var}
  {string index abc 0}
  {string index abc 2}
  {string index abc 3}
  {string index abc -1}
  {set w xyz; string index w 1 -var}
  {string toarray $lines L}
  {set L(0)}
  {set L(2)}
  {set L(3)}
  {string toarray x L}
  {string toarray $trailing T}
  {set T(1)}
  {string toarray {} E}
  {string replace banana a o}
  {string replace aaa a {}}
  {string replace banana an {}}
  {string replace banana x y}
  {string replace banana {} y}
  {string replace banana a o -glob}
  {string replace banana a -glob}
  {string REPLACE abab ab ba}
  {string range hello 1 end}
  {string range hello 3 1}
  {string range hello 0 0}
  {string range hello 1 END}
  {string range hello 2 99}
  {string range hello 5 9}
  {string range hello -1 2}
  {string range hello 1 -3}
  {string range {} 0 end}
  {string left abcdef 2}
  {string right abcdef 2}
  {string mids abcdef 2 3}
  {string mids abc 9}
  {string match a*c abc}
  {string match -nocase A*C abc}
  {string slice abcdef 3 5}
  {string bogus a b c}
  {string abcdefghijklmnopqrstuvwxyz a b c}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
# Too few words for a five-word subcommand (and for anything unknown) is the
# wrong-argument report, which stops the script.
puts "arity: [catch {string replace a b} result]"
string bogus a
puts "not reached"
