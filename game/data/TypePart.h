// Names for part keys. Part keys are stored as plain integers; `None` shares its value with `Part_24` and
// nothing compares a key with it.
#pragma once

namespace game {

// clang-format off
enum class TypePart : int {
    Part_1, Part_2, Part_3, Part_4, Part_5, Part_6, Part_7, Part_8, Part_9, Part_10,
    Part_11, Part_12, Part_13, Part_14, Part_15, Part_16, Part_17, Part_18, Part_19, Part_20,
    Part_21, Part_22, Part_23, Part_24, Part_25, Part_26, Part_27, Part_28, Part_29, Part_30,
    Part_31, Part_32, Part_33, Part_34, Part_35, Part_36, Part_37, Part_38, Part_39, Part_40,
    Part_41, Part_42, Part_43, Part_44, Part_45, Part_46, Part_47, Part_48, Part_49, Part_50,
    Part_51, Part_52, Part_53, Part_54, Part_55, Part_56, Part_57, Part_58, Part_59, Part_60,
    Part_61, Part_62, Part_63, Part_64, Part_65, Part_66, Part_67, Part_68, Part_69, Part_70,
    Part_71, Part_72, Part_73, Part_74, Part_75, Part_76, Part_77, Part_78, Part_79, Part_80,
    Part_81, Part_82, Part_83, Part_84, Part_85, Part_86, Part_87, Part_88, Part_89, Part_90,
    Part_91, Part_92, Part_93, Part_94, Part_95, Part_96, Part_97, Part_98, Part_99, Part_100,
    None = 23,
};
// clang-format on

}  // namespace game
