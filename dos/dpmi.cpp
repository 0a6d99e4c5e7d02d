// The DPMI host's memory services. Memory is flat and already the program's: there are no
// physical mappings or descriptors to give, and each call for one fails as a host without them
// does; nothing is paged out, so locking succeeds.
#include "dpmi.h"

extern "C" {

int __dpmi_physical_address_mapping(__dpmi_meminfo *) {
  return -1;
}
int __dpmi_free_physical_address_mapping(__dpmi_meminfo *) {
  return -1;
}
int __dpmi_lock_linear_region(__dpmi_meminfo *) {
  return 0;
}
int __dpmi_unlock_linear_region(__dpmi_meminfo *) {
  return 0;
}
int __dpmi_allocate_ldt_descriptors(int) {
  return -1;
}
int __dpmi_free_ldt_descriptor(int) {
  return -1;
}
int __dpmi_set_segment_base_address(int, unsigned long) {
  return -1;
}
int __dpmi_get_segment_base_address(int, unsigned long *) {
  return -1;
}
int __dpmi_set_segment_limit(int, unsigned long) {
  return -1;
}

}  // extern "C"
