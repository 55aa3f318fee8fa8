# only two
One,2,3,92,30,2,first;
Two,2,3,92,20,1,second;
