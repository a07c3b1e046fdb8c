[playlist]
File2=b.mp4
File1=http://h/a
Title1=A
Length1=-1
NumberOfEntries=2
Version=2
