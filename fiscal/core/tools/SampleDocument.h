/*
 * Builds a complete sample invoice in memory, with identification, issuer, item lines, totals and
 * a signature block. Callers set the public counters, run GerarXml and then take the XML from
 * Document() and the problems from ListaDeAlertas. Fields are created by the inherited AddNode and
 * attached to their parents here, while the totals are summed during the item loop and written
 * after it. Fixed dates, numbers and prices make the output repeatable for the same counters.
 */
#pragma once

// A document-sized sample written field by field with the writer base (used by the tool and the benchmark).

#include "OrtaDFeUtil.h"
#include "xml/OrtaXmlWriter.h"

#include "Currency.h"

using namespace ortaga::fiscal;

// Writer whose result depends only on items and numero, which have to be set before GerarXml runs.
class SampleDocumentWriter : public TOrtaXmlWriter {
public:
    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TOrtaXmlWriterOptions>();
    }

    // Scales the document, one det element per unit. With 0 the loop is skipped and the totals are
    // still written, as 0.00.
    int items = 3;
    int numero = 1234;

    bool GerarXml() override {
        const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
        const QDateTime when(QDate(2024, 5, 10), QTime(14, 30, 0));
        // The key is built from the same 35, numero and 12345679 that are written as cUF, nNF and
        // cNF below, and from the issuer's CNPJ. Change them together, or the key will no longer
        // describe the document.
        const QString chave =
            OrtaDFeUtil::GerarChaveAcesso(35, when, QStringLiteral("11222333000181"), 1, numero, 1, 12345679);
        // Clearing both the document and the alerts lets one instance generate repeatedly without
        // mixing runs.
        Document().clear();
        ListaDeAlertas.clear();
        TOrtaXmlNode root = CreateElement(QStringLiteral("NFe"), ns);
        Document().setRoot(root);
        TOrtaXmlNode inf = root.appendElement(QStringLiteral("infNFe"));
        inf.setAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
        // The Id is "NFe" followed by the key; the signature's URI at the end points to this exact
        // text.
        inf.setAttribute(QStringLiteral("Id"), QStringLiteral("NFe") + chave);
        TOrtaXmlNode ide = inf.appendElement(QStringLiteral("ide"));
        // The parent is passed by value, yet the child lands in the document, because a node
        // object is a handle to an element and not a copy of it.
        auto add = [](TOrtaXmlNode parent, const TOrtaXmlNode& child) { parent.appendChild(child); };
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, 35));
        add(ide,
            AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1, 12345679));
        add(ide, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 1,
                         QStringLiteral("Venda de mercadoria adquirida de terceiros")));
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B06"), QStringLiteral("mod"), 2, 2, 1, 55));
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B07"), QStringLiteral("serie"), 1, 3, 1, 1));
        add(ide,
            AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, numero));
        // The date format yields 19 characters without a zone, and the appended -03:00 brings it
        // to 25, matching both the minimum and the maximum length.
        add(ide, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1,
                         when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00")));
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B11"), QStringLiteral("tpNF"), 1, 1, 1, 1));
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B12"), QStringLiteral("cMunFG"), 7, 7, 1,
                         3550308));
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B22"), QStringLiteral("tpEmis"), 1, 1, 1, 1));
        // The check digit is taken from the end of the generated key and not typed in, so it
        // follows any change to numero.
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B23"), QStringLiteral("cDV"), 1, 1, 1,
                         chave.right(1).toInt()));
        add(ide, AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("B24"), QStringLiteral("tpAmb"), 1, 1, 1, 2));
        TOrtaXmlNode emitente = inf.appendElement(QStringLiteral("emit"));
        // The punctuation is stripped by the writer, and the fourteen remaining digits select the
        // CNPJ tag.
        add(emitente, AddNodeCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"),
                                     QStringLiteral("11.222.333/0001-81")));
        add(emitente, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1,
                              QStringLiteral("Mercearia São João Ltda")));
        add(emitente, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("C17"), QStringLiteral("IE"), 2, 14, 1,
                              QStringLiteral("110042490114")));
        add(emitente,
            AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("C21"), QStringLiteral("CRT"), 1, 1, 1, 1));
        ortaga::Currency total;
        // Counting starts at 1 because i is also the nItem attribute, the product code suffix and
        // the quantity.
        for (int i = 1; i <= items; ++i) {
            TOrtaXmlNode det = inf.appendElement(QStringLiteral("det"));
            det.setAttribute(QStringLiteral("nItem"), QString::number(i));
            TOrtaXmlNode prod = det.appendElement(QStringLiteral("prod"));
            // Raw values have four decimals, so item 1 costs 130000, or 13.00, and each further
            // item one cent more: 13.01, then 13.02.
            const ortaga::Currency price = ortaga::Currency::fromRaw(129900 + i * 100);
            const ortaga::Currency qty = ortaga::Currency::fromInt(i);
            // Rounding each line before adding it keeps the total equal to the sum of the printed
            // vProd values. With three items that is 13.00 + 26.02 + 39.06 = 78.08.
            const ortaga::Currency value = (price * qty).rounded(2);
            total = total + value;
            add(prod, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1,
                              QStringLiteral("P%1").arg(i)));
            add(prod, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I03"), QStringLiteral("cEAN"), 0, 14, 1,
                              QStringLiteral("SEM GTIN")));
            add(prod, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120,
                              1, QStringLiteral("Café torrado e moído 500 g")));
            add(prod, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, 1,
                              QStringLiteral("09012100")));
            add(prod,
                AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("I08"), QStringLiteral("CFOP"), 4, 4, 1, 5102));
            add(prod, AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I09"), QStringLiteral("uCom"), 1, 6, 1,
                              QStringLiteral("UN")));
            // The quantity goes in as an exact Currency and prints with four places, such as
            // 2.0000.
            add(prod, AddNode(TOrtaTipoCampo::tcDe4, QStringLiteral("I10"), QStringLiteral("qCom"), 1, 15, 1,
                              QVariant::fromValue(qty)));
            // The unit price is handed over as a double, unlike the other amounts; its two
            // decimals print with ten places, as in 13.0100000000.
            add(prod, AddNode(TOrtaTipoCampo::tcDe10, QStringLiteral("I10a"), QStringLiteral("vUnCom"), 1, 21,
                              1, price.toDouble()));
            add(prod, AddNode(TOrtaTipoCampo::tcDe2, QStringLiteral("I11"), QStringLiteral("vProd"), 1, 15, 1,
                              QVariant::fromValue(value)));
            add(prod,
                AddNode(TOrtaTipoCampo::tcInt, QStringLiteral("I17b"), QStringLiteral("indTot"), 1, 1, 1, 1));
        }
        TOrtaXmlNode tot =
            inf.appendElement(QStringLiteral("total")).appendElement(QStringLiteral("ICMSTot"));
        add(tot, AddNode(TOrtaTipoCampo::tcDe2, QStringLiteral("W07"), QStringLiteral("vProd"), 1, 15, 1,
                         QVariant::fromValue(total)));
        // A mandatory zero is still written, as 0.00. With no freight, vNF below takes the same
        // total as vProd.
        add(tot,
            AddNode(TOrtaTipoCampo::tcDe2, QStringLiteral("W08"), QStringLiteral("vFrete"), 1, 15, 1, 0.0));
        add(tot, AddNode(TOrtaTipoCampo::tcDe2, QStringLiteral("W16"), QStringLiteral("vNF"), 1, 15, 1,
                         QVariant::fromValue(total)));
        TSignature sig;
        // "#" plus the infNFe Id makes this a reference inside the same document. The digest,
        // signature value and certificate keep their defaults, so the block gives the sample its
        // shape without signing it.
        sig.URI = QStringLiteral("#NFe") + chave;
        // Attached to the root after infNFe, as its sibling, so the signature stays outside the
        // element it refers to.
        root.appendChild(GerarSignature(sig));
        return true;
    }
};
