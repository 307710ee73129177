#pragma once

#include "Cadastro.h"

// The deliverers register (ENTREGADOR): code and name, listed by code or name. Names are stored in upper
// case; a blank name is refused. Deliverers are never deleted here: orders keep naming them.
namespace ortaga::pos {

inline const QString NomeEntregadorVazio = QStringLiteral("Digite o Nome!");

class CadastroEntregadores : public CadastroRegistros {
public:
    CadastroEntregadores(Conexao& conexao, const Sessao& sessao);
    void excluir(const QVariant& chave) override;

protected:
    void validarRegistro(Registro& linha, bool inserindo) override;
};

} // namespace ortaga::pos
