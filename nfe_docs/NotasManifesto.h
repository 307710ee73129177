#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QString>

#include <optional>

namespace ortaga::nfe {

// An NF-e of the program as a cargo manifest carries it.
struct NotaParaManifesto {
    int codigo = 0; // NFE_MASTER.CODIGO, for its items
    QString chave;
    int numero = 0;
    int cliente = 0;       // ID_CLIENTE (PESSOA)
    int transportador = 0; // ID_TRANSPORTADOR
    Currency total, pesoLiquido;
    bool autorizada = false; // SITUACAO "2"
};

// The company's NF-e of that number; none when there is no such note.
std::optional<NotaParaManifesto> notaParaManifesto(const Conexao& conexao, int numero, int empresa);

} // namespace ortaga::nfe
