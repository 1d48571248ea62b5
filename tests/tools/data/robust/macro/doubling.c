/* Each level doubles its argument: 2^24 tokens in all, far past any
   bound an expansion may reach; the analyzer must cut it off. */
#define F(a) a a
int x = F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(1))))))))))))))))))))))));
int after_the_expansion(void) { return x; }
