CKLIST.DAT
 june.rlg 

W9ROV.log
