catch {puts "[catch {error boom info 7} m] $m $errorCode"}
catch {try {error inner} catch {puts "caught $errorMsg"}}
catch {puts "[catch {nosuchcommand} m2] $m2"}
catch {puts "[cmdcount {set x 1; set y 2} out] $out"}
catch {puts [result]}
catch {catch {expr 1/0} m3 -quiet}
catch {puts "[catch {return -code 3}]"}
catch {puts "[catch {exit 3}] [catch {die message -code 4}]"}
catch {puts "[catch {set a [}]"}
catch {puts "[catch {proc}]"}
