# Batched builds: the libraries and the test suites build in batches of
# sources, so the headers every source includes are read once a batch instead
# of once a source (a quarter of the compile time). The sources stay one class
# a file. Sources in one batch share one file scope, so two sources whose
# file-local names (an anonymous namespace's, a static's) are alike must not
# share a batch: each set below holds sources of which no two in one target
# share such a name, and batches are cut from one set at a time (sources in no
# set form their own batches; the registration sources, which all name their
# tables kRows, kSteps or kBindings, are spread over many sets). A build error
# "redefinition of '{anonymous}::NAME'" names a source to move into a set none
# of whose sources of that target has NAME, or a new set.
option(CLIENT_UNITY_BUILD "Build the libraries and test suites in batches of sources" ON)
set(CLIENT_UNITY_BATCH 16 CACHE STRING "Sources in one batch of a unity build")

# Sources that build alone: they define macros for the rest of their file
# (a decoder's implementation), give a file-local name to what a header names
# too (TcpSocket's Clock) or alias a type as another test does, or GCC's
# -Wsubobject-linkage is quiet for them only in their own source (a coroutine
# frame holding a file-local type).
set(CLIENT_UNITY_ALONE
  src/assets/CBundleLoader.cpp
  src/engine/io/TcpSocket.cpp
  src/engine/media/Texture2D.cpp
  tests/engine/Texture2DTest.cpp
  tests/sdk/LocalSocialLoginClientTest.cpp)

set(CLIENT_UNITY_SET_1
  src/assets/AppGlobalsDownloads.cpp
  src/assets/AssetsStartupSteps.cpp
  src/assets/CResourcePreloader.cpp
  src/assets/ResourceRegistrySteps.cpp
  src/battle/CBattleControllerHits.cpp
  src/battle/CBattleControllerMessages.cpp
  src/battle/CBattleControllerResultPanel.cpp
  src/battle/CBattleSlotHud.cpp
  src/battle/CBattleUnitViewStatus.cpp
  src/battle/CBundleEffectSpawner.cpp
  src/battle/figures/CClipTable.cpp
  src/core/CClientConfig.cpp
  src/data/CTextManager.cpp
  src/data/tables/CDataTable12.cpp
  src/data/tables/CDataTable29.cpp
  src/engine/bundles/AssetReaders.cpp
  src/engine/bundles/LevelLoader.cpp
  src/engine/bundles/Prefab.cpp
  src/engine/bundles/SceneList.cpp
  src/engine/gui/Event.cpp
  src/engine/gui/GUI.cpp
  src/engine/io/FileIO.cpp
  src/engine/platform/PlayerPrefs.cpp
  src/events/CEventManagerFiles.cpp
  src/features/module3/CModule3Cmd69List.cpp
  src/guide/CGuideController.cpp
  src/login/CSceneFlow.cpp
  src/net/DispatcherRoutes.cpp
  src/player/CGroupInfoRow.cpp
  src/player/CItemMarkLists.cpp
  src/screens/inventory/CModule17ItemWindow.cpp
  src/services/CCodePageConverter.cpp
  src/toolkit/UIAtlas.cpp
  src/tween/CNamedTweenPath.cpp
  src/tween/CTweenEngineControl.cpp
  src/tween/CTweenPathLoader.cpp
  src/tween/TweenParamTable.cpp
  src/widgets/CFormationDisplay.cpp
  src/widgets/CItemSlot.cpp
  src/widgets/CSlotSelector.cpp
  tests/battle/BattleActionsTest.cpp
  tests/battle/BattleBundlesTest.cpp
  tests/battle/ItemNoticePanelTest.cpp
  tests/battle/LineupPanelTest.cpp
  tests/engine/CachingTest.cpp
  tests/engine/InvokeCoroutineTest.cpp
  tests/net/DispatcherTest.cpp
  tests/net/EventChannelTest.cpp
  tests/net/PacketCodecTest.cpp
  tests/player/GroupListHandlerTest.cpp
  tests/player/InventoryMessagesTest.cpp
  tests/services/CommonUtilUiTest.cpp
  tests/widgets/DropTargetBoardTest.cpp
  tests/widgets/input/DragHelpersTest.cpp
)
set(CLIENT_UNITY_SET_2
  src/assets/AssetsHubRows.cpp
  src/assets/CDownloadManager.cpp
  src/battle/BattleStartupSteps.cpp
  src/battle/CBattleController.cpp
  src/battle/CBattleControllerActions.cpp
  src/battle/CBattleControllerResults.cpp
  src/battle/CBattleControllerScreen.cpp
  src/battle/CPinBoard.cpp
  src/battle/figures/CSceneObjectController.cpp
  src/data/CTextTable.cpp
  src/data/TableRoutes.cpp
  src/data/tables/CDataTable37.cpp
  src/engine/io/Resources.cpp
  src/engine/io/TcpSocket.cpp
  src/engine/io/TextAsset.cpp
  src/engine/io/Url.cpp
  src/engine/io/WWW.cpp
  src/engine/media/Shader.cpp
  src/engine/objects/ResetRegistry.cpp
  src/engine/objects/World.cpp
  src/engine/objects/WorldSystems.cpp
  src/guide/CDialogState.cpp
  src/login/CSceneFlowReplies.cpp
  src/net/CNetClient.cpp
  src/net/CNetProtocol.cpp
  src/net/CResultText.cpp
  src/player/CGroupListHandler.cpp
  src/player/CInventory.cpp
  src/player/CItemIconList.cpp
  src/player/CModule35View.cpp
  src/player/CProgressStore.cpp
  src/scenes/CHudLabel.cpp
  src/screens/group/CGroupDetailWindow.cpp
  src/screens/inventory/CSlotListWindow.cpp
  src/screens/items/CItemInfoWindow.cpp
  src/services/CCommonUtilNumbers.cpp
  src/services/ServicesWakeUpSteps.cpp
  src/toolkit/UIFont.cpp
  src/tween/CTweenEngineFollow.cpp
  src/tween/CTweenEngineLaunch.cpp
  src/widgets/CPrefabSpawner.cpp
  src/widgets/input/CPageSwipeTracker.cpp
  tests/battle/BattleEffectsAndIconsTest.cpp
  tests/battle/BattleEntryTest.cpp
  tests/battle/LayoutGridPanelTest.cpp
  tests/battle/Module39IdListTest.cpp
  tests/engine/LifecycleTest.cpp
  tests/engine/WWWTest.cpp
  tests/net/NetClientTest.cpp
  tests/net/NetMsgHandlersTest.cpp
  tests/player/GroupRowViewTest.cpp
  tests/player/InventoryTest.cpp
  tests/services/RegisterChildComponentsTest.cpp
  tests/widgets/ItemPageViewTest.cpp
  tests/widgets/input/DrawerGestureTest.cpp
)
set(CLIENT_UNITY_SET_3
  src/assets/DownloadRoutes.cpp
  src/assets/sound/SoundStartupSteps.cpp
  src/battle/BattleHubRows.cpp
  src/battle/BattlePanelRoutes.cpp
  src/battle/CItemNoticePanel.cpp
  src/battle/CLineupPanel.cpp
  src/battle/figures/CSceneObjectControllerPlayback.cpp
  src/core/CIdleMonitor.cpp
  src/data/tables/CDataTable10.cpp
  src/engine/media/AnimationClip.cpp
  src/engine/objects/BehaviourPool.cpp
  src/engine/objects/ClassInfo.cpp
  src/features/module27/CModule27Controller.cpp
  src/login/CPanelController.cpp
  src/player/CGroupInfo.cpp
  src/screens/main/CMainWindowValues.cpp
  src/services/CJsonCodec.cpp
  src/ui/CTextPopup.cpp
  src/ui/UiResetSteps.cpp
  src/widgets/CItemIcon.cpp
  src/widgets/input/CSwipeTracker.cpp
  tests/battle/BattleHitsTest.cpp
  tests/battle/PinBoardTest.cpp
  tests/battle/RecordedBattleTest.cpp
  tests/engine/MessagesTest.cpp
  tests/net/PlayerInfoMessageTest.cpp
  tests/widgets/PanelComponentsTest.cpp
)
set(CLIENT_UNITY_SET_4
  src/battle/BattlePanelSteps.cpp
  src/battle/BattleRoutes.cpp
  src/battle/CBattleUnitView.cpp
  src/core/CoreHubRows.cpp
  src/engine/media/AudioClip.cpp
  src/engine/objects/Random.cpp
  src/events/CNoticeSwitches.cpp
  src/player/CPlayerInfo.cpp
  src/player/CProgressController.cpp
  src/screens/main/CMainWindow.cpp
  src/screens/player/CSessionInfoWindow.cpp
  tests/battle/BattleResultPanelTest.cpp
  tests/battle/figures/PathEditorBaseTest.cpp
  tests/net/ConnectionTest.cpp
  tests/net/PacketReaderTest.cpp
  tests/widgets/PixelPressTargetTest.cpp
)
set(CLIENT_UNITY_SET_5
  src/data/DataStartupSteps.cpp
  src/engine/objects/Time.cpp
  src/events/EventHubRows.cpp
  src/events/EventRoutes.cpp
  tests/battle/BattleResultsTest.cpp
  tests/battle/figures/PathToolTest.cpp
  tests/net/NetProtocolTest.cpp
  tests/widgets/SlotSelectorTest.cpp
)
set(CLIENT_UNITY_SET_6
  src/engine/platform/Screen.cpp
  src/events/EventResetSteps.cpp
  src/events/EventTableRows.cpp
  src/guide/GuideRoutes.cpp
  tests/battle/figures/ShaderFxPanelTest.cpp
  tests/widgets/WalkingFigureTest.cpp
)
set(CLIENT_UNITY_SET_7
  src/events/EventStartupSteps.cpp
  src/features/module19/CModule19Controller.cpp
  src/login/SceneFlowRoutes.cpp
)
set(CLIENT_UNITY_SET_8
  src/feedback/FeedbackSteps.cpp
  src/login/LoginStartupSteps.cpp
  src/net/MainControllerRoutes.cpp
)
set(CLIENT_UNITY_SET_9
  src/guide/GuideGateRows.cpp
  src/login/LoginWakeUpSteps.cpp
  src/player/GroupRoutes.cpp
)
set(CLIENT_UNITY_SET_10
  src/guide/GuideHubRows.cpp
  src/net/NetResetSteps.cpp
  src/player/NetMsgHandlerRoutes.cpp
)
set(CLIENT_UNITY_SET_11
  src/net/CNetRouteTable.cpp
  src/net/NetStartupSteps.cpp
  src/player/PlayerRoutes.cpp
)
set(CLIENT_UNITY_SET_12
  src/net/NetHubRows.cpp
  src/player/PlayerResetSteps.cpp
  src/player/ProgressRoutes.cpp
)
set(CLIENT_UNITY_SET_13
  src/player/PlayerHubRows.cpp
  src/player/PlayerStartupSteps.cpp
  src/screens/group/GroupDetailRoutes.cpp
)
set(CLIENT_UNITY_SET_14
  src/scenes/CAnimPopupPlayer.cpp
  src/scenes/ScenesStartupSteps.cpp
)
set(CLIENT_UNITY_SET_15
  src/scenes/CSceneActionRelay.cpp
)
set(CLIENT_UNITY_SET_16
  src/scenes/ScenesHubRows.cpp
)
set(CLIENT_UNITY_SET_17
  src/screens/main/MainWindowHubRows.cpp
)
set(CLIENT_UNITY_SET_18
  src/screens/player/PlayerScreenHubRows.cpp
)
set(CLIENT_UNITY_SET_19
  src/screens/shop/ShopDialogRows.cpp
)
set(CLIENT_UNITY_SET_20
  src/services/ServicesHubRows.cpp
)
set(CLIENT_UNITY_SET_21
  src/ui/UiWakeUpSteps.cpp
)
set(CLIENT_UNITY_SET_22
  src/widgets/WidgetsHubRows.cpp
)
set(CLIENT_UNITY_SET_23
  src/widgets/WidgetsWindowRows.cpp
)
set(CLIENT_UNITY_SETS 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23)

function(client_unity target)
  if(NOT CLIENT_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(srcs ${target} SOURCES)
  foreach(set 0 ${CLIENT_UNITY_SETS})
    set(count_${set} 0)
  endforeach()
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel IN_LIST CLIENT_UNITY_ALONE)
      continue()
    endif()
    set(set 0)
    foreach(k ${CLIENT_UNITY_SETS})
      if(rel IN_LIST CLIENT_UNITY_SET_${k})
        set(set ${k})
        break()
      endif()
    endforeach()
    math(EXPR batch "${count_${set}} / ${CLIENT_UNITY_BATCH}")
    math(EXPR count_${set} "${count_${set}} + 1")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${set}_${batch}")
  endforeach()
endfunction()
