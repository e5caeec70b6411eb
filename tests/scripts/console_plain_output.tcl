# Console commands when standard output is no terminal: no control sequences,
# the text is still written.
textcolor red
echo x
textcolor
textcolor white blue
textcolor - yellow
textcolor orange
textcolor - -
textcolor 30
cls
cls * 23
gotoxy 1 1
clreol
echo y
# Lines and boxes: the characters are written, the cursor moves are not.
box 5 5 2 2
echo ""
box 5 5 0 3
echo ""
box 1 1 3 0
echo ""
box 1 1 0 0
box 1 1 2 0 -solid
echo ""
box 1 1 3 3 -SOLID
echo ""
box 1 1 4 3 red - -nofill
echo ""
box 1 1 -4 2
echo ""
# newline writes CR LF |n| times; tab returns spaces and writes nothing.
newline
newline -2
newline 0
newline x
echo <[tab 4]>[tab -3]<[tab]><[tab x]>
catch {gotoxy 1}
catch {box 1 2 3}
