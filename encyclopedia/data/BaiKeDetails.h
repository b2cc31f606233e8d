#pragma once
// The records of the encyclopedia's entry pages, each read from its detail reply by its
// field table (KeyValueFiller): the disease, the symptom, the medicine, the gene disease,
// the gene article and the sport. A field the reply lacks (or holds as anything but a text)
// reads as the empty text; the pages decide what an empty field shows. "IsSC" is the
// collected flag as the reply writes it (EncyDetailViewController::flagOf reads it).
#include <optional>
#include <string>
#include <vector>

#include "foundation/KeyValueFiller.h"

// GetJBXXModel's "JBXXModel".
struct DiseaseDetail {
    std::string JBMC, KS, ZZ, GS, BY, ZL, JC, YF, ZDJB, BFZ, IsSC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JBMC", JBMC), fill("KS", KS), fill("ZZ", ZZ), fill("GS", GS), fill("BY", BY), fill("ZL", ZL);
        fill("JC", JC), fill("YF", YF), fill("ZDJB", ZDJB), fill("BFZ", BFZ), fill("IsSC", IsSC);
    }
};

// GetZZXXModel's "ZZXXModel".
struct SymptomDetail {
    std::string JJ, BY, FZ, ZD, IsSC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JJ", JJ), fill("BY", BY), fill("FZ", FZ), fill("ZD", ZD), fill("IsSC", IsSC);
    }
};

// GetYPXXModel's "YPXXModel": the head (picture, name, pack size, the four kind flags), the
// twelve sections and the five facts at the foot.
struct MedicineDetail {
    std::string TPLJ, YPMC, GC, OTC, SFJY, XY, YB;
    std::string CF, ZS, YL, BLFY, JYSM, JJ, YFYY, LNYY, XHZY, YWGL, DLYJ, MS;
    std::string ZCFS, BZ, YXQ, GYZZ, GSMC, IsSC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("TPLJ", TPLJ), fill("YPMC", YPMC), fill("GC", GC), fill("OTC", OTC), fill("SFJY", SFJY);
        fill("XY", XY), fill("YB", YB), fill("CF", CF), fill("ZS", ZS), fill("YL", YL), fill("BLFY", BLFY);
        fill("JYSM", JYSM), fill("JJ", JJ), fill("YFYY", YFYY), fill("LNYY", LNYY), fill("XHZY", XHZY);
        fill("YWGL", YWGL), fill("DLYJ", DLYJ), fill("MS", MS), fill("ZCFS", ZCFS), fill("BZ", BZ);
        fill("YXQ", YXQ), fill("GYZZ", GYZZ), fill("GSMC", GSMC), fill("IsSC", IsSC);
    }
};

// One gene of a gene disease: the gene, its site and what it does.
struct GeneRelation {
    std::string JY, WD, JYGNMS;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JY", JY), fill("WD", WD), fill("JYGNMS", JYGNMS);
    }
};

// GetJYJBXXModel's "JYJBXX": the introduction, the advice and the relations under
// "JYJBGX" > "BK_JYJBGX" (a single relation counts as a list of one).
struct GeneDiseaseDetail {
    struct Relations {
        std::vector<GeneRelation> BK_JYJBGX;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("BK_JYJBGX", BK_JYJBGX);
        }
    };
    std::string JJ, JKJY, IsSC;
    Relations JYJBGX;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JJ", JJ), fill("JKJY", JKJY), fill("JYJBGX", JYJBGX), fill("IsSC", IsSC);
    }
};

// One part of a gene article: its title and its text (HTML).
struct GeneArticlePart {
    std::string MC, NR;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("MC", MC), fill("NR", NR);
    }
};

// GetJYKPMXList's result: the parts under "JYKPMXList" > "JYKPMXModel" (a single part as a
// list of one) and the collected flag beside them.
struct GeneArticle {
    struct Parts {
        std::vector<GeneArticlePart> JYKPMXModel;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("JYKPMXModel", JYKPMXModel);
        }
    };
    Parts JYKPMXList;
    std::string IsSC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JYKPMXList", JYKPMXList), fill("IsSC", IsSC);
    }
};

// GetYDXXModel's "YDXXModel": the picture, the name, the calories (RL in RLDW per SJ in
// SJDW) and the explanation.
struct SportDetail {
    std::string TPLJ, MC, RL, RLDW, SJ, SJDW, ZYSX, IsSC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("TPLJ", TPLJ), fill("MC", MC), fill("RL", RL), fill("RLDW", RLDW), fill("SJ", SJ);
        fill("SJDW", SJDW), fill("ZYSX", ZYSX), fill("IsSC", IsSC);
    }
};
