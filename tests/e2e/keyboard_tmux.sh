#!/bin/sh
# Keys and dialogs on a real terminal (tmux): key codes, the input field, the
# message box, the input box and the file and folder dialogs with their keys and
# results, Esc stopping an array walk, and the terminal (line mode, echo, the
# first screen) restored afterwards, also when Ctrl+C ends a dialog.
cal=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
orvel=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
command -v tmux >/dev/null 2>&1 || { echo "SKIP: tmux is not installed"; exit 77; }
status=0
fail() { echo "FAIL: $*"; status=1; }
ok() { echo "ok: $*"; }
work=$(mktemp -d)
base="orvel-keys-$$"
. "$(dirname "$0")/lib/tmux.sh"
cd "$work" || exit 1
mkdir -p files/sub
touch files/a.txt files/b.jpg files/sub/c.jpg

# Scripts show each result on the first screen and wait for a key (z, sent by
# `go`) before the next dialog covers it.
prelude='proc next {} {getkey}'
go() { keys z; }

# Runs a script in a fresh 80x24 window.
start() {
  printf '%s\n%s\n' "$prelude" "$1" > "script$((runs + 1)).tcl"
  run_in_window "TERM=xterm '$orvel' script$((runs + 1)).tcl" 80 24
}
restored() { expect 'icanon echo' "$1: the terminal is in line mode with echo afterwards"; }

# ---- Keys ----
start 'puts ready; puts "k=[getkey -integer -upper]"; puts "a=[getkey -integer] [getkey -integer]"; puts "f=[getkey -integer] [getkey -integer]"'
expect '^ready$' "getkey waits"
keys a
expect '^k=65$' "getkey -integer -upper after a"
keys Up
expect '^a=224 72$' "Up gives 224 72"
keys F1
expect '^f=0 59$' "F1 gives 0 59"
restored getkey

start 'puts ready; pause -q; puts "after pause [getkey]"; puts "w=[waitkey 3000]"'
expect '^ready$' "pause -q waits"
keys x
expect '^after pause x$' "pause -q leaves the key for getkey"
keys Escape
expect '^w=27$' "waitkey gives Esc"
restored "pause and waitkey"

# orvel_cal /PAUSE waits at the paused prompt after the calendar.
run_in_window "TERM=xterm '$cal' /PAUSE" 80 24
expect 'Press a key\.\.\.$' "orvel_cal /PAUSE shows the paused prompt"
sleep 0.3
screen | grep -q '__END__' && fail "orvel_cal /PAUSE waits for a key" || ok "orvel_cal /PAUSE waits for a key"
keys q
expect 'Press a key\.\.\.__END__ 0$' "a key ends orvel_cal /PAUSE (the prompt has no line end)"
restored "orvel_cal /PAUSE"

# ---- input ----
start 'puts -nonewline "Name: "; set r [input 5 -var e -crlf]; puts "r=<$r> e=$e"; set r2 [input 4 xy -var e2]; puts "\nr2 e2=$e2"'
expect '^Name:' "input shows its field"
keys a b c d e f g
expect '^Name: abcde' "input 5 echoes five characters"
keys Enter
expect '^r=<abcde> e=13$' "input 5 keeps abcde, ending 13"
keys Escape
expect '^r2 e2=27$' "Esc ends input with 27"
restored input

start 'puts ready; set r [input 6 -password -var e]; puts "\nr=<$r> e=$e"'
expect '^ready$' "a password field"
keys s e BSpace c Enter
expect '^\*\* *$' "a password shows stars"
expect '^r=<sc> e=13$' "Backspace drops a character"

# ---- msgbox ----
start 'puts "first screen"; puts "m=[msgbox {Save the changes?} Editor 3]"; next; puts "m2=[msgbox Hi]"; next; puts "m3=[msgbox {Retry?} {} 5]"'
expect '\+- Editor -' "msgbox draws its box with the title"
expect '\[ Yes \]  \[ No \]  \[ Cancel \]' "Yes, No and Cancel buttons"
screen | grep -q 'first screen' && fail "the box is on the second screen" || ok "the box is on the second screen"
keys Right Enter
expect '^m=7$' "Right moves to No, Enter chooses it"
expect '^first screen$' "the first screen comes back"
go
expect '\[ Ok \]' "an Ok box"
keys Escape
expect '^m2=1$' "Esc in an Ok box gives 1"
go
expect 'Retry\?' "a Retry Cancel box"
keys Tab Tab Tab Escape
expect '^m3=2$' "Esc gives Cancel"
restored msgbox

start 'puts "m=[msgbox {Go on?} Q 4]"'
expect '\[ Yes \]' "a Yes No box"
keys n
expect '^m=7$' "a button's first letter chooses it"

# ---- inputbox ----
start 'puts "i=<[inputbox {Your name:} Greeting Bob]>"; next; puts "j=<[inputbox]>"; next; puts "k=<[inputbox P T def -password]>"'
expect 'Your name:' "inputbox shows its prompt"
expect '\| Bob ' "and the default text"
keys BSpace BSpace BSpace A n n Enter
expect '^i=<Ann>$' "Enter gives the text"
go
expect 'Enter input:' "the default prompt"
keys x Tab Tab Enter
expect '^j=<>$' "Cancel gives an empty text"
go
expect '\| \*\*\* ' "a password box shows stars"
keys Tab Enter
expect '^k=<def>$' "Ok gives the text"
restored inputbox

# ---- File and folder dialogs ----
start 'puts "o=[get_fileopen jpg,png - files]"; next; puts "o2=[get_fileopen - Pick files]"; next; puts "s=[get_filesave - {} files - keep.txt]"'
expect '\+- Select File -' "get_fileopen's box"
expect '< jpg \(jpg\) >' "the first filter, jpg for jpg"
screen | grep -q 'a.txt' && fail "a.txt is hidden by the filter" || ok "a.txt is hidden by the filter"
keys Tab Tab Right
expect '< png \(png\) >' "Right offers png"
keys Right
expect '< All Files \(\*\.\*\) \(\*\.\*\) >' "then All Files"
expect 'a\.txt' "which shows a.txt"
keys Tab Tab Tab Down Down Down
expect 'File name: *b\.jpg' "the file under the bar goes into the name field"
keys Enter
expect "^o=$work/files/b.jpg\$" "Enter chooses the file"
go
expect 'Pick' "a second dialog with its title"
keys Down Enter
expect "Folder: $work/files/sub" "Enter opens a folder"
keys BSpace
expect "Folder: $work/files +\\|" "Backspace goes up"
keys Escape
expect '^o2=$' "Esc cancels"
go
expect '\+- Save File -' "an empty title names the save dialog"
keys Tab n e w . t x t Enter
expect "^s=$work/files/new.txt\$" "a typed name"
restored "file dialogs"

start 'puts "s=[get_filesave - - files - keep.txt]"'
expect 'Save' "the save dialog"
keys Tab Tab Tab Tab Enter
expect '^s=keep.txt$' "Cancel gives the default"

start 'puts "f=[get_folder -initdir files -title Where]"; next; puts "g=[get_folder -initdir files]"'
expect '\+- Browse To Select a Folder -' "the folder browser"
expect '^\| Where' "with the title given"
expect "Selected: +$work/files " "the folder shown is selected first"
keys Down Down
expect "Selected: +$work/files/sub " "the selection follows the bar"
keys Tab Tab Enter
expect "^f=$work/files/sub\$" "Ok chooses the folder under the bar"
go
keys Enter
expect "^g=$work/files\$" "Enter on ./ chooses the folder shown"

# ---- Ctrl+C in a dialog: the first screen and the line mode come back ----
start 'puts "before the box"; msgbox Waiting'
expect '\[ Ok \]' "a box waits"
keys C-c
expect '^__END__' "Ctrl+C ends the program"
expect '^before the box$' "Ctrl+C: the first screen comes back"
restored "Ctrl+C in a dialog"

# ---- Esc stops an array walk ----
start 'for {set k 0} {< $k 2000} {incr k} {set big($k) $k}
puts "typing..."; sleep 3000
array walk big
puts "walk done"'
expect '^typing' "a walk is about to start"
keys Escape
expect '^walk done$' "the walk ends"
expect 'Found:0 ' "Esc typed before the walk stops it at the first bucket"
start 'for {set k 0} {< $k 2000} {incr k} {set big($k) $k}
array walk big
puts "walk done"'
expect '^walk done$' "a walk without Esc"
screen | grep -q 'Found:0 ' && fail "a walk without Esc visits the buckets" || ok "a walk without Esc visits the buckets"

exit $status
