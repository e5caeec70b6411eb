# Character classes, asc/chr, escape/unescape, cmp, all/any, inrange, is_mod, base64
# and md5: each row is a script with its code and result in <>.
set upper ABC
set mixed AbC
array set arr {k v}
set backslash [chr 92]
set backslash_t ${backslash}t
set zero 0
set amp &
set specials "a${backslash}b[chr 36]c[chr 91]d[chr 93][chr 123][chr 125]"
set escaped "a${backslash}tb${backslash}qc"
set lone x$backslash
set crlf_text "Zm9v\r\nYmFy"
binary fromhex 610062 withnul
set greet {hi there}
foreach script {
  {is_digit 123}
  {is_digit 12a}
  {is_digit ""}
  {is_alpha abcXYZ}
  {is_alpha ab1}
  {is_alnum ab12}
  {is_alnum ab-12}
  {is_lower abc}
  {is_lower aBc}
  {is_upper upper -var}
  {is_upper mixed -VAR}
  {is_upper nosuch -var}
  {is_upper upper}
  {is_punct {.,;!}}
  {is_punct .a}
  {is_space "  "}
  {is_space " x"}
  {is_xdigit 09afAF}
  {is_xdigit 0g}
  {is_alpha arr -var}
  {asc A}
  {asc $backslash_t}
  {asc $backslash}
  {asc ~}
  {chr 65}
  {chr ${zero}x41}
  {chr ${zero}X61}
  {chr ${zero}b1000001}
  {asc [chr ${zero}B11]}
  {chr ${zero}o101}
  {chr ${zero}O101}
  {chr 60 5}
  {chr 321}
  {chr ${amp}h41}
  {chr 0}
  {chr 250 10}
  {asc [chr 250 5]}
  {string length $specials}
  {string length [escape $specials]}
  {== [unescape [escape $specials]] $specials}
  {asc [string index [escape $specials] 1]}
  {asc [string index [escape $specials] 5]}
  {escape ""}
  {== [unescape $escaped] "a\tbqc"}
  {string length [unescape $lone]}
  {cmp hello hel 1}
  {cmp HELLO hel 1}
  {cmp HELLO hel 1 3 -nocase}
  {cmp hello hel 1 3 -nocase}
  {cmp hello hel 1 -nocase}
  {cmp hello hel 1 0}
  {cmp hello help 1}
  {cmp hello llo 3}
  {cmp hello llx 3}
  {cmp hello hel 9}
  {cmp hello hel -4}
  {cmp hello ELL 2}
  {cmp hello ELL 2 4 -NOCASE}
  {cmp greet Hi 1}
  {all 1 2 3}
  {all 1 0}
  {all 7 abc}
  {any 0 0 7}
  {any abc}
  {any 0 -3}
  {inrange 105 100}
  {inrange 110 100}
  {inrange 111 100}
  {inrange 90 100}
  {inrange 89 100}
  {inrange 95 100 5}
  {inrange 94 100 5}
  {inrange -95 -100}
  {inrange 101 100 -5}
  {inrange 100 100 -5}
  {is_mod 10 5}
  {is_mod 10 3}
  {is_mod 10 0}
  {is_mod -9 3}
  {is_mod 10 5 {set hit yes}}
  {set hit}
  {is_mod 10 3 {set hit no}}
  {is_mod 10 5 {break}}
  {set hit before; is_mod 10 0 {set hit zero}}
  {set hit}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
# Base64: the vectors of RFC 4648, decoding, line widths, variables.
set word foobar
set d [dict create a 1]
foreach script {
  {base64 f}
  {base64 fo}
  {base64 foo}
  {base64 foob}
  {base64 fooba}
  {base64 foobar}
  {base64 ""}
  {base64 abc}
  {base64 ab}
  {base64 word}
  {base64 Zm9vYmFy -decode}
  {base64 Zm9vYg== -DECODE}
  {base64 Zm9vYmE= -decode}
  {base64 $crlf_text -decode}
  {base64 Zm9 -decode}
  {set r [base64 abcdefghijklmnopqrstuvwxyz -format 8]; list [string length $r] [asc [string index $r 8]] [asc [string index $r 9]] [string range $r 10 17] [string range $r 40 end]}
  {set r [base64 abcdefghijklmnopqrstuvwxyz -format 6]; list [string length $r] [asc [string index $r 20]]}
  {string length [base64 abcdefghijklmnopqrstuvwxyz -format 2]}
  {base64 withnul}
  {base64 [base64 withnul] -decode}
  {base64 d}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
# MD5: the test suite of RFC 1321, a variable holding a NUL byte, files.
foreach script {
  {md5 ""}
  {md5 a}
  {md5 abc}
  {md5 {message digest}}
  {md5 abcdefghijklmnopqrstuvwxyz}
  {md5 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789}
  {md5 12345678901234567890123456789012345678901234567890123456789012345678901234567890}
  {binary length withnul}
  {md5 withnul -var}
  {md5 nosuch -var}
  {md5_file /nonexistent/file}
  {writefile md5_test_file.txt abc; md5_file md5_test_file.txt}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
file delete md5_test_file.txt
