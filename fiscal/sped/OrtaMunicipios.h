#pragma once

namespace ortaga::fiscal::sped {
// True for a municipality code of the IBGE table or 9999999 (abroad).
bool MunicipioExiste(int codigo);
int MunicipiosCount();
} // namespace ortaga::fiscal::sped
