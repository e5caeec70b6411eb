catch {array set A {a 1 b 2 c 3}}
catch {puts "[array size A] [array names A] [array get A]"}
catch {set A(d) 4}
catch {puts "[array exists A] $A(b)"}
catch {array_foreach A v k {puts "$k=$v"}}
catch {dim B 10}
catch {set B(0) zero}
catch {puts "[array_to_list A] [array_to_string A]"}
catch {list_to_array {x y z} L}
catch {string_to_array "one\ntwo" S}
catch {array_set C {p q}}
catch {puts "[catch {array unset A a}] [array size A]"}
catch {array trim A}
catch {puts "[args a b c]"}
catch {array unset A}
