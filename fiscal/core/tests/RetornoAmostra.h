/*
 * Joins a fixed header and numbered protocols, so each protocol has its own Id, key and protocol
 * number. With zero protocols the header stands alone.
 */
#pragma once

// A receipt answer with any number of NF-e protocols (used by the message tests and the reading benchmark).

#include <QString>

// The padding keeps the field lengths fixed: 25 fixed digits and 19 padded ones make a 44-digit
// key, and 7 and 8 make a 15-digit protocol number. For i = 1 that is 135240000000001.
inline QString protocoloAmostra(int i) {
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt Id=\"ID%1\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
               "<chNFe>3524051122233300018155001%2</chNFe><dhRecbto>2024-05-10T10:00:00-03:00</dhRecbto>"
               "<nProt>1352400%3</nProt><digVal>abc=</digVal><cStat>100</cStat>"
               "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
        .arg(i)
        .arg(i, 19, 10, QLatin1Char('0'))
        .arg(i, 8, 10, QLatin1Char('0'));
}

inline QString retornoReciboAmostra(int protocolos) {
    QString texto =
        QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<tpAmb>2</tpAmb><verAplic>SP</verAplic><nRec>351000000000001</nRec><cStat>104</cStat>"
                       "<xMotivo>Lote processado</xMotivo><cUF>35</cUF>");
    for (int i = 1; i <= protocolos; ++i)
        texto += protocoloAmostra(i);
    return texto + QStringLiteral("</retConsReciNFe>");
}
