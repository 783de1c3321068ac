Elin Vasko
AKAs
2:280/1.7
1:1/1
.
/tmp/base\
nano
/tmp/tools
toss -a  b
scan
pack
link
Origins
A test point
Another origin
.
Areas
  5 1 1 LOCAL.CHAT Local chat area
 12 1 1 DEMO.TEST Test area
200 2 1 LAST.BOARD x
.
Ignore from
Spammer
.
Ignore subject
Buy now
.
/tmp/netmail
.
.
.
N
N
Y
reserved
trailing