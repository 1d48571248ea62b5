# A 3D physics library's headers (Debian's libbullet-dev, /usr/include/bullet):
# vectors, quaternions and matrices with operator families and overloaded
# free functions (btDot, btCross, btDistance), collision shapes, broadphases,
# constraint solvers and soft bodies, much of it inline in the headers. The
# package ships headers and built libraries, not the library's sources, so
# the code base is what one unit reaches through the library's two common
# headers and its soft-body world (as a program that uses it includes them),
# written in the work folder; the analysis reads every header that unit
# reaches, with the include folder pkg-config gives.
project_packages=(libbullet-dev)
project_describe() {
  local bullet=/usr/include/bullet
  [ -f "$bullet/btBulletDynamicsCommon.h" ] || { echo "the library's headers are not installed ($bullet)" >&2; exit 1; }
  truth_root=$bullet
  includes=("$bullet")
  defines=()
  cpp_ext="cpp h"
  kdc_extra=("Compiler:GNU C/C++ (x86-64 Linux)")
  printf '#include <%s>\n' btBulletDynamicsCommon.h btBulletCollisionCommon.h \
    BulletSoftBody/btSoftRigidDynamicsWorld.h BulletSoftBody/btSoftBodyHelpers.h > "$1/bullet-all.cpp"
  cpp_one_unit "$1" bullet-all.cpp | grep "^$bullet/" > sources.lst
}
