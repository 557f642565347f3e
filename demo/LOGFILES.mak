january.rlg
