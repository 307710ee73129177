#pragma once

#include "Boleto.h"

// The beneficiary and the titles of the slip and remittance benchmarks: a Banco do Brasil agreement of
// 7 digits, wallet 17, and payers, values and due dates that vary from title to title.
namespace ortaga::boleto::bench {

inline Cedente cedente() {
    Cedente c;
    c.nome = QStringLiteral("Loja Ação Ltda");
    c.cnpjCpf = QStringLiteral("11.222.333/0001-81");
    c.agencia = QStringLiteral("1234");
    c.agenciaDigito = QStringLiteral("5");
    c.conta = QStringLiteral("98765");
    c.contaDigito = QStringLiteral("4");
    c.convenio = QStringLiteral("1234567");
    c.modalidade = QStringLiteral("019");
    return c;
}

inline Titulo titulo(int i) {
    Titulo t;
    t.numeroDocumento = QString::number(100000 + i);
    t.nossoNumero = QStringLiteral("17") + QString::number(100000 + i);
    t.valor = Currency::fromRaw(qint64(1000 + i % 5000) * 1234567);
    t.vencimento = QDate(2027, 1, 15).addDays(i % 90);
    t.dataDocumento = QDate(2026, 12, 1);
    t.carteira = QStringLiteral("17");
    t.especieDoc = QStringLiteral("DM");
    t.especieMoeda = QStringLiteral("R$");
    t.sacado.nome = QStringLiteral("José da Conceição Cliente %1").arg(i);
    t.sacado.cnpjCpf = i % 2 ? QStringLiteral("123.456.789-09") : QStringLiteral("11.444.777/0001-61");
    t.sacado.endereco = QStringLiteral("Rua das Flores");
    t.sacado.numero = QString::number(i % 900 + 1);
    t.sacado.bairro = QStringLiteral("Umarizal");
    t.sacado.cidade = QStringLiteral("Belém");
    t.sacado.uf = QStringLiteral("PA");
    t.sacado.cep = QStringLiteral("66.055-000");
    t.instrucao1 = i % 3 ? QStringLiteral("00") : QStringLiteral("50");
    return t;
}

} // namespace ortaga::boleto::bench
