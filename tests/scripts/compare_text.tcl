# Text comparisons: bytewise and case-sensitive, the "i" names and -nocase ignoring
# ASCII letter case, eqn and nen over a counted prefix, {} and "" as the empty text.
puts "eq: [eq abc abc] [eq abc ABC] [eqi abc ABC] [eq abc ABC -nocase] [eq abc ABC -NoCase] [ne abc ABC] [nei abc ABC] [ne abc ABC -nocase]"
puts "order: [lt abc abd] [gt abc abd] [le abc abc] [ge abc abd] [lt B a] [lti B a] [lt B a -nocase] [gti B a] [lei ABC abc] [gei abc ABD]"
# Letters compare as lower case when case is ignored: _ sorts before a and A.
puts "folding: [lti _ A] [lt _ A] [gt é z] [lt ab abc] [gt abc ab]"
# Numbers are only texts here.
puts "numbers: [eq 1 1.0] [lt 10 9] [eq 5 5]"
set braces "{}"
set quotes {""}
puts "empty: [eq $braces ""] [eq $quotes {}] [eq $braces $quotes] [ne $braces x] [lt $braces a] [eqn $braces "" 5]"
puts "counted: [eqn abcdef abcxyz 3] [eqn abcdef abcxyz 4] [nen abcdef abcxyz 3] [nen abcdef abcxyz 4] [eqn abc abd 0] [eqn abc abd -5]"
puts "counted: [eqn abc ABD 2 -nocase] [eqn abc ABD -nocase 2] [eqn abc ABD 2] [eqn abc abc 100] [eqn ab abc 3]"
