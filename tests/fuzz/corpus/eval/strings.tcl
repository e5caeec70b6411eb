catch {set s "  Hello, World  "}
catch {puts "[string trim $s] [string length $s] [string tolower $s] [string toupper $s]"}
catch {puts "[string first o $s] [string last o $s] [string range $s 2 6] [string index $s 3]"}
catch {puts "[string map {o 0 l 1} $s] [string repeat ab 3] [string reverse abc] [string compare a b]"}
catch {puts "[string match *World* $s] [string equal a a] [string is integer 12] [string replace abc 1 1 X]"}
catch {puts "[left abc 2] [right abc 2] [mids abcdef 2 2] [len abc] [instr abcabc c] [rinstr abcabc c]"}
catch {puts "[strstr hello ll] [strchr hello l] [strto a=b =] [strtor a=b=c =] [stripto a:b :] [striptor a:b:c :]"}
catch {puts [strtok "a b c" " "] [strsplit a,b , ] [chartok a.b .] [charcount banana a]}
catch {puts [toupper x] [tolower Y] [trim " x "] [trimprefix prefix pre] [trimsuffix suffix fix] [chomp "line\n"]}
catch {puts "[replacechar a-b-c - +] [slice abcdef 1 3] [index abc 1] [match a* abc]"}
catch {puts [wchar_length "abc"] [wchar_to_string 65] [interp {set x 5; + $x 1}]}
catch {checkheap}
