# range builds runs of characters; wrap breaks a text into lines.
proc check {script} {
  set code [catch {uplevel 1 $script} r]
  puts "$script -> $code <$r>"
}
# Bytes shown in hexadecimal, for results holding control or high characters.
proc hex {text} { return [binary tohex $text] }

check {range a-e}
check {range e-a}
check {range 65-70}
check {range 70-65}
check {range {a-c 0-2}}
check {range a-c x-z}
check {range a-c -separator ,}
check {range a-c -SEPARATOR -}
check {range {a-b  d-e} -separator {}}
check {range abc}
check {range 48-51}
puts "300-299: [hex [range 300-299]]"
puts "3-1 is a character range: [range 3-1]"
puts "03-01 as codes: [hex [range 03-01]]"
set r [range x-]
puts "x- runs to 255: [string length $r] [hex [string range $r 134 135]]"
# A range that reaches code 0 leaves that code out: a script text ends at a NUL.
puts "-3: [hex [range -3]]"

check {wrap abcdefghij 4 |}
check {wrap abcdefghij 4 | -indent 1}
check {wrap abcdefghij 4 | -INDENT 1}
check {wrap abcdefgh 4 |}
check {wrap abc 0 |}
check {wrap abcdef 3 | -indent -2}
check {wrap abc 4 | -indent 4}
check {wrap {} 4 |}
check {wrap ab 4 |}
# Default width 80 and CR LF; a fourth word starting with "-" is no separator.
set r [wrap [makestr 100 x]]
puts "default: [string length $r] [hex [string range $r 79 82]]"
puts "indent only: [hex [wrap abcdef 3 -indent 1]]"

# -wordwrap breaks after the last blank of a full line; a word longer than the line
# is cut at the width.
check {wrap {the quick brown fox jumps over the lazy dog} 10 | -wordwrap}
check {wrap {abcdefghijkl mn} 5 | -wordwrap}
check {wrap {aaaa bbbbbb cc} 6 | -wordwrap -indent 2}
# Without -crlf a line feed is an ordinary character; with it the line restarts.
puts "no crlf: [hex [wrap "ab cd\nef gh ij" 5 | -wordwrap]]"
puts "crlf: [hex [wrap "ab cd\nef gh ij" 5 | -wordwrap -crlf]]"
