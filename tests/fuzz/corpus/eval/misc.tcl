catch {stack create s 4}
catch {stack push s a b}
catch {puts "[stack pop s] [stack count s] [stack peek s]"}
catch {stack foreach s v {puts $v}}
catch {puts "[option echo] [option escape]"}
catch {option stacktrace on}
catch {proc t {} {error traced}}
catch {catch t}
catch {option stacktrace off}
catch {puts "[info commands l*] [info procs] [info vars] [info exists s]"}
catch {puts "[commands] [eval {set e 1}] [subst {$e [set e]}] [concat a b]"}
catch {srand 42}
catch {puts "[rnd 1 10] [rndseq 1 5] [randomstr 8 1]"}
catch {puts -nonewline hello}
catch {puts stderr err}
catch {echo "echo text" -hex}
catch {newline}
catch {textcolor 14}
catch {box 1 1 5 5}
catch {gotoxy 2 2}
catch {cls}
catch {clreol}
catch {tab}
catch {screen}
catch {console title}
catch {autoexec off}
catch {halt}
catch {resume}
catch {vwait nothing 1}
