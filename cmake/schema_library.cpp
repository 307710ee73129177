// A schema library holds only its SQL resources; this unit gives the static library an object file.
namespace ortaga::schema_library {
int presente = 1;
}
