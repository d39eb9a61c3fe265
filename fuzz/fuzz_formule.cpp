// (to be written)
extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }
