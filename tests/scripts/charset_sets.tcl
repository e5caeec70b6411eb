# extract, filter, sc, content and expand: character sets, first differences and
# delimited contents.
proc check {script} {
  set code [catch {uplevel 1 $script} r]
  puts "$script -> $code <$r>"
}
set digits 0123456789

# extract: the leading run of set characters, else the default.
check {extract 2024-01-15 $digits}
check {extract abc $digits none}
check {extract 2024-01-15 $digits -offset 5}
check {extract 123abc $digits -offset -4}
check {extract abc abc -offset 3}
check {extract abc abc dflt -offset 10}
check {extract xyz $digits zero -offset 1}
check {extract ABCdef abc -nocase}
check {extract ABCdef abcdef -nocase}
check {extract ABCdef abc}
check {extract abcDEF ABC -nocase}
set d 42x
check {extract d $digits -var}
check {extract d $digits -nocase -var}
check {extract d $digits none -var -offset 2}
check {extract nosuch $digits -var}

# filter: keep (or drop) the set characters.
check {filter a1b2c3 $digits}
check {filter a1b2c3 $digits -exclude}
check {filter AbC abc}
check {filter AbC abc -nocase}
check {filter AbC abc -exclude -nocase}
check {filter xyz $digits}
set t a1b2
check {filter t $digits -var -exclude}
check {filter nosuch $digits -var}

# sc: the 1-based position of the first difference, 0 for equal texts.
check {sc abc abd}
check {sc abc abc}
check {sc abc abcde}
check {sc abcde abc}
check {sc {} x}
check {sc {} {}}
check {sc ABC abc -nocase}
check {sc ABC abd -nocase}
check {sc ABC abc}
check {sc abc abd -verbose}
check {sc abc abcde -verbose}
check {sc abcd abc -verbose}
check {sc abc abc -verbose}
check {sc abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyZ -expand -verbose}

# content: what stands between the first opening character and its partner.
check {content {f(a(b)c)} ( )}
check {content <x> < >}
check {content abc ( )}
check {content {f()} ( )}
check {content {a<>b} < >}
check {content {a<b} < >}
# (The script itself must keep its parentheses balanced.)
set open2 [string range "f(a(b))" 0 4]
check {content $open2 ( )}
check {content x ( )}
check {content {[a[b]c]d} {[} {]}}
check {content {key=value;} = {;}}
# -var reads a copy: resolving its escapes leaves the variable as it was.
set s {x(a\qb)}
check {content ignored ( ) -var s}
puts "s kept: [string length $s]"
check {content ignored ( ) -var nosuch}

# expand: the script runs with its first word expanded as a list.
expand {puts hello}
set L {}
check {expand {{lappend L} x y}}
check {expand {list a b}}
check {expand {error boom}}
