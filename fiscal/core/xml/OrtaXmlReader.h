#pragma once

// The fiscal document readers: TOrtaXmlReader parses the text into a tree and reads typed content;
// TLeitor reads the text writer's documents by text search, cutting groups out level by level.

#include "xml/OrtaXmlBase.h"

#include <QStringList>

namespace ortaga::fiscal {

class TOrtaXmlReader {
public:
    virtual ~TOrtaXmlReader() = default;

    QString Arquivo;
    TOrtaXmlDocument& Document() { return m_document; }

    virtual bool LerXml() = 0;

    QVariant ObterConteudo(const TOrtaXmlNode& node, TOrtaTipoCampo tipo) const {
        return OrtaXmlBase::ObterConteudoTag(node, tipo);
    }
    QString ObterCNPJCPF(const TOrtaXmlNode& node) const {
        return OrtaXmlBase::ObterConteudoTagCNPJCPF(node);
    }

private:
    TOrtaXmlDocument m_document;
};

class TLeitor {
public:
    TLeitor() : Nivel(11) {}

    QString Arquivo;
    QString Grupo;
    QStringList Nivel;

    bool CarregarArquivo(const QString& caminhoArquivo);
    // Asking for the items of one text in turn (1, 2, 3, ...) goes on from where the previous item ended.
    QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // Text types give QString, integers qint64, decimals exact numbers (OrtaXmlBase::LerDecimal), dates
    // QDate, date-times QDateTime (tcDatHor keeps a zone designator that follows the time), times QTime.
    QVariant rCampo(TOrtaTipoCampo tipo, const QString& TAG, const QString& TAGparada = QString());
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QString rAtributo(const QString& atributo, const QString& tag = QString());
    static int PosLast(const QString& subStr, const QString& s);

private:
    // Per level: the text last cut by item, the closing tag counted, the item and where it ended. Holding the
    // text keeps its buffer alive, so an equal data pointer means the very same text.
    struct Cursor {
        QString fonte;
        QString tagFim;
        int item = 0;
        qsizetype fim = 0;
    };
    Cursor m_cursores[11];
};

} // namespace ortaga::fiscal
