# Stand-alone commands that read text: case, length, matching, cutting and
# searching. Each row is a script; the line shows its result in <> or the code it
# ended with, after any message it reported.
set ws " \t\r\nx \t\r\n"
set two "ab\ncd"
set bset {\\}
set bs {a\\b\c}
foreach script {
  {tolower ABC-def}
  {toupper abc-DEF}
  {len hello}
  {len {}}
  {trim {  x  }}
  {trim $ws}
  {trim --x-- -}
  {trim {  x  } {}}
  {set w {  y  }; trim w -var; set w}
  {set w --y--; trim w - -var; set w}
  {trim nosuch -var}
  {match a*c abc}
  {match a?c ac}
  {match a*c ABC}
  {match a*c ABC -nocase}
  {match -NOCASE a*c ABC}
  {match {} {}}
  {match * {}}
  {match a*bc abcbc}
  {match ab abc}
  {left abc 5}
  {left abc 2}
  {left abc 0}
  {left abc -1}
  {left abc 2 x}
  {set w hello; left w 2 -var}
  {left nosuch 2 -var}
  {right abc 2}
  {right abc 5}
  {right abc 0}
  {right abc -1}
  {set w hello; right w 3 -var}
  {mids abcdef 2 3}
  {mids abcdef 0 2}
  {mids abcdef 4}
  {mids abcdef 6}
  {mids abcdef 2 -1}
  {mids abcdef 2 99}
  {mids abc 9}
  {mids abc -1}
  {mids {} 1}
  {set w hello; mids w 2 3 -var}
  {set w hello; mids w 3 -var}
  {mids nosuch 1 -var}
  {slice abcdef 3 5}
  {slice abcdef 3 3}
  {slice abcdef 5 3}
  {slice abcdef}
  {slice $two 2}
  {slice abc 9}
  {slice {x  y} 2}
  {slice {a b  c} 4}
  {index abc 1}
  {index abc -5}
  {index abc 3}
  {set w xyz; index w 2 -var}
  {index nosuch 0 -var}
  {instr abcabc bc 3}
  {instr abcabc bc}
  {instr abcabc BC}
  {instr abcabc BC -nocase}
  {instr abcabc BC 3 -nocase}
  {instr abc c 9}
  {instr abc a 0}
  {strchr hello l}
  {strchr hello lo}
  {strchr hello L}
  {strchr hello L -nocase}
  {strchr hello z}
  {strchr hello {}}
  {strstr hello ll}
  {strstr hello LL}
  {strstr hello LL -nocase}
  {strstr hello {}}
  {set h hello; set n lo; strstr h n -var}
  {strstr h nosuch -var}
  {rinstr abcabc bc}
  {strstrr abcabc bc}
  {rinstr abcabc BC -nocase}
  {rinstr abcabc x}
  {rinstr abcabc {}}
  {set h abab; set n ab; rinstr h n -var}
  {charcount hello l}
  {charcount hello lo}
  {charcount Hello h}
  {charcount Hello h -nocase}
  {charcount abc {}}
  {charcount $bs $bset}
  {strto key=value =}
  {strto key=value = -right}
  {strto key=value :}
  {strto key=value {}}
  {strto a:b=c =:}
  {strto aXb x -nocase}
  {set kv k=v; strto kv = -var}
  {strto nosuch = -var}
  {strtor a.b.c .}
  {strtor a.b.c . -left}
  {strtor abc .}
  {strtor abc {}}
  {stripto = key=value}
  {stripto = key=value -remove}
  {stripto : key=value}
  {stripto AB xxabyy -nocase}
  {set kv k=v; stripto = kv -var}
  {stripto = nosuch -var}
  {striptor / a/b/c}
  {striptor / a/b/c -remove}
  {striptor : a/b}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
array set arr {k v}
catch {stripto = arr -var}
catch {striptor = arr -var}
puts "arity: [catch {match -nocase a*}]"
