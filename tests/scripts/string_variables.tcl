# Stand-alone commands that change a variable's value or fill an array: trimprefix,
# trimsuffix, chomp, chartok, strtok, strsplit and replacechar. Each row is a
# script; the line shows its result in <> or the code it ended with, after any
# message it reported.
set breaks "\r\n\tword\tnext"
array set ra {x a.a y b.b.b}
foreach script {
  {set v prefix_name; trimprefix v prefix_}
  {set v}
  {set v Prefix_name; trimprefix v prefix_}
  {trimprefix v prefix_ -nocase}
  {set v}
  {set v ab; trimprefix v abc}
  {set v ab; trimprefix v {}}
  {trimprefix nosuch x}
  {trimprefix pi 3}
  {set v file.tar.gz; trimsuffix v .gz}
  {set v}
  {set v abc; trimsuffix v {}}
  {set v abc; trimsuffix v x}
  {set v ABC; trimsuffix v bc -nocase}
  {set v}
  {trimsuffix nosuch x}
  {set c {  one two}; chomp c}
  {set c}
  {set c abcdef; chomp c 2}
  {set c}
  {set c abcdef; chomp c 9}
  {set c}
  {set c abcdef; chomp c 2 -leave}
  {set c}
  {set c {  one two}; chomp c -leave}
  {set c}
  {set c $breaks; chomp c}
  {set c}
  {set c {}; chomp c}
  {chomp nosuch}
  {chomp pi}
  {chomp ra}
  {chartok {a,b;;c} {,;} parts}
  {set parts(0)}
  {set parts(1)}
  {set parts(2)}
  {chartok {,,} , none}
  {chartok abc {} whole}
  {set whole(0)}
  {strtok a--b----c -- t}
  {set t(1)}
  {set t(2)}
  {strtok aXXbxxc xx u -nocase}
  {set u(2)}
  {strtok aXXbxxc xx u2}
  {set u2(1)}
  {strsplit {a b  "c" {d}}}
  {strsplit a--b--c --}
  {strsplit {a b--c d} --}
  {strsplit x--y -- out; set out}
  {strsplit {   }}
  {strsplit abc {} out2; set out2}
  {set r a.b.c; replacechar r . -}
  {set r}
  {set r a.b,c; replacechar r ., - -mask}
  {set r}
  {set r a.b,c; replacechar r ., -}
  {set r}
  {set r a.b.c; replacechar r . {}}
  {set r}
  {set r abc; replacechar r {} x}
  {replacechar ra . _}
  {set ra(x)}
  {set ra(y)}
  {replacechar ra(x) _ :}
  {set ra(x)}
  {replacechar ra(none) _ :}
  {replacechar nosuch a b}
  {replacechar pi . ,}
  {set pi}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
