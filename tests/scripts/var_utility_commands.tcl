# swap, type, is_empty, is_active, is_array, is_list, unwrap, empty, chain, enum,
# cset and sysfree. Each row is a script; a line shows its result in <>, or its
# code after any message it reported.
array set arr {k v e {}}
const k3 3
set lbrace [chr 123]
set a b
set b c
set c 42
proc inner {} {list [is_active inner] [is_active outer] [is_active nosuch]}
proc outer {} {inner}
foreach script {
  {set x 1; set y 2; swap x y; list $x $y}
  {array set sa {p 1}; set sv plain; swap sa sv; list [is_array sv] $sa $sv(p)}
  {set x 1; swap x k3}
  {list $x $k3}
  {swap x nosuch}
  {swap nosuch x}
  {type 12}
  {type 1.5}
  {type hello}
  {type zz}
  {type nosuchvar}
  {type nosuchvar -var}
  {set num 7; type num -var}
  {type arr}
  {type k3}
  {is_empty ""}
  {is_empty nosuch}
  {is_empty arr(nokey)}
  {is_empty arr(e)}
  {is_empty arr(k)}
  {is_empty arr}
  {set blank ""; is_empty blank}
  {dict set dd a 1; is_empty dd}
  {dict unset dd a; is_empty dd}
  {type dd}
  {stack create st 4; is_empty st}
  {stack push st x; is_empty st}
  {type st}
  {array set ar {k v}; unset ar(k); is_empty ar}
  {is_empty a}
  {is_active outer}
  {outer}
  {is_array arr}
  {is_array a}
  {is_array nosuch}
  {is_list {a b c}}
  {is_list x}
  {is_list ""}
  {is_list "   "}
  {unwrap {  {a b}  }}
  {unwrap {{a} {b}}}
  {unwrap "\t{x}\t "}
  {unwrap {a {b}}}
  {unwrap $lbrace}
  {set r [empty ignored words]; string length $r}
  {chain a}
  {chain a -depth 1}
  {chain a -depth 2}
  {chain a -depth -3}
  {chain a fallback}
  {chain nosuch fallback}
  {chain nosuch}
  {set p {$a}; chain p -depth 2}
  {set q {x {b} y}; chain q -depth 2}
  {set loop1 loop2; set loop2 loop1; chain loop1}
  {chain loop1 -depth 3}
  {enum RED GREEN BLUE}
  {list $RED $GREEN $BLUE [is_const BLUE]}
  {enum A = 5 B}
  {list $A $B}
  {enum {P Q = {+ 2 8} R}}
  {list $P $Q $R}
  {enum RED}
  {enum RED -nocomplain}
  {enum RED NEW -nocomplain}
  {set NEW}
  {enum {BAD = {set a}}}
  {enum BAD2 = {break}}
  {set v ..........; list [cset v abcd] $v}
  {set v ..........; list [cset v abcdef 2] $v}
  {set v ..........; list [cset v abcdef 9] $v}
  {set v ...; list [cset v abcdef] $v}
  {set v ""; list [cset v abc] $v}
  {cset k3 xy}
  {cset arr xy}
  {cset nosuch xy}
  {sysfree nosuch}
  {set s keep; sysfree s}
  {set s}
} {
  set code [catch $script result]
  if {== $code 0} {puts "$script => <$result>"} else {puts "$script => code $code"}
}
