# Keys and dialogs without a terminal: standard input is at its end, which reads
# as Esc (or the dialog's cancel answer), so nothing waits.
puts "inkey [inkey]"
puts "inkey -flush <[inkey -flush]>"
puts "waitkey 50 [waitkey 50]"
puts "waitkey -1 [waitkey -1]"
puts "waitkey 300 [waitkey 300]"
puts "getkey -integer [getkey -integer -upper]"
puts "getkey length [string length [getkey]]"
pause
pause "Not shown" -q
pause "Next..."
pause -Quiet
input 4 ab -var e
puts "|e=$e"
input 3 abcdef -var e -crlf
puts "|e=$e"
puts "msgbox empty [msgbox {}]"
puts "msgbox ok [msgbox hi]"
puts "msgbox yesno [msgbox Sure? Question 4]"
puts "msgbox okcancel [msgbox text - 1]"
puts "msgbox abort [msgbox x {} 258]"
puts "msgbox title [msgbox y aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 5]"
puts "inputbox <[inputbox]>"
puts "inputbox <[inputbox Name? Greeting Bob -w 300 -X 5]>"
puts "inputbox code [catch {inputbox a -bogus}]"
puts "inputbox code [catch {inputbox a -x}]"
puts "fileopen <[get_fileopen jpg,png - /tmp]>"
puts "fileopen <[get_fileopen {Pictures|*.jpg;*.png} {} /]>"
puts "filesave <[get_filesave - - /tmp - keep.txt]>"
puts "filesave <[get_filesave {Text|*.txt|} {} /tmp]>"
puts "folder <[get_folder -initdir /tmp -title Pick]>"
puts "play_wav [play_wav nofile.wav -loop]"
puts "play_wav code [catch {play_wav -var nosuch}]"
set bad "UklGRg=x"
puts "play_wav code [catch {play_wav -VAR bad}]"
puts "stop_wav [stop_wav]"
puts "beep <[beep - 10]>"
