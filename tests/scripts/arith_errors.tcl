# Failures of the two-operand operators: / reports a division by zero; %, ** and the
# shifts fail with an exception report.
puts "int div: [catch {/ 1 0}]"
puts "float div: [catch {/ 1.0 0}] [catch {/ 2 0.0}] [catch {/ 1.5 -0.0}]"
puts "mod: [catch {% 1 0}] [catch {% 1.5 0}] [catch {% 5 0.0}]"
puts "pow: [catch {** 2 63}] [catch {** -2 63}] [catch {** 0 -1}]"
puts "shift: [catch {<< 1 -1}] [catch {>> 1 -1}] [catch {<< 1 -1 8}]"
puts "arity: [catch {+ 1}]"
