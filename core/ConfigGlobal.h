#pragma once

#include "Conexao.h"

#include <QString>

namespace ortaga {

// The global settings row (CONFIG) as the screens read and change it. Reads give empty text when the row or
// the column is missing.
class ConfigGlobal {
public:
    explicit ConfigGlobal(Conexao& conexao);

    QString linkTreinamento();                       // LINK_TREINAMENTO
    QString telaAbertura();                          // TELA_ABERTURA: picture of the sale screen's splash
    bool personalizacaoBloqueada();                  // BLOQUEAR_PERSONALIZACAO "S"
    void gravarTelaAbertura(const QString& arquivo); // commits

private:
    QString texto(const char* coluna);
    Conexao& m_conexao;
};

} // namespace ortaga
